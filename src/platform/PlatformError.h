#pragma once

#include <QLoggingCategory>
#include <QString>
#include <cstdint>
#include <source_location>
#include <stdexcept>

// Why a call to the editing surface failed, where its caller must tell the cases apart:
// the page's render process ended (the surface starts again on its copy of the page and
// tells the user itself), or the surface was destroyed while the call waited (nothing of
// it, nor of the window it was in, may be touched any more).
enum class SurfaceFailure { None, EngineStopped, SurfaceClosed };

// A failure reported by the platform layer: an error number in the codes the rest of
// the program reports ("Error occurred while saving document: 70 Access denied.") and
// a description. Handlers that "skip and go on" catch it at the statement.
class PlatformError : public std::runtime_error {
public:
    PlatformError(int32_t number, const QString& description,
                  SurfaceFailure surface = SurfaceFailure::None)
        : std::runtime_error(description.toStdString()), Number(number), Description(description),
          Surface(surface) {}

    int32_t Number;
    QString Description;
    SurfaceFailure Surface;
};

namespace ErrorCode {
constexpr int32_t InvalidArgument = 5;
constexpr int32_t AccessDenied = 70;
constexpr int32_t CancelError = 32755; // a common dialog was cancelled
constexpr int32_t FileNotFound = static_cast<int32_t>(0x80070002u);
constexpr int32_t PathNotFound = static_cast<int32_t>(0x80070003u);
constexpr int32_t DiskFull = static_cast<int32_t>(0x80070027u);
constexpr int32_t NameTooLong = static_cast<int32_t>(0x800700CEu);
constexpr int32_t Unexpected = static_cast<int32_t>(0x8000FFFFu);
constexpr int32_t Frameset = static_cast<int32_t>(0x80100001u);
constexpr int32_t ServerScript = static_cast<int32_t>(0x80100002u);
constexpr int32_t NotAWebPage = static_cast<int32_t>(0x80100003u); // binary content
constexpr int32_t NotAFile = static_cast<int32_t>(0x80100004u);    // a pipe, socket or device
constexpr int32_t OutOfMemory = static_cast<int32_t>(0x8007000Eu); // a page too large to show
constexpr int32_t NotSupported = static_cast<int32_t>(0x80040100u);
constexpr int32_t Timeout = static_cast<int32_t>(0x800705B4u);
} // namespace ErrorCode

// Failures that a handler skipped on purpose. Off by default; on, each skip writes where
// it happened and what was thrown, so a fault inside a skipped statement is not mistaken
// for "nothing happened" (the tests switch it on).
Q_DECLARE_LOGGING_CATEGORY(lcSkipped)

// Errors in our own editing script (an exception in one of its listeners, an event the
// surface does not know) as warnings, and what else the pages' scripts say as debug
// messages. The tests fail on a warning they did not expect.
Q_DECLARE_LOGGING_CATEGORY(lcScript)

// Writes the exception being handled to lcSkipped, as thrown at where. Call it only
// inside a catch block.
void traceSkipped(const std::source_location& where) noexcept;

// Runs one statement of a handler that skips failures: whatever it throws is dropped,
// leaving its trace, and the handler goes on with its next statement.
template <class F>
void skipErrors(F&& statement,
                std::source_location where = std::source_location::current()) noexcept {
    try {
        statement();
    } catch (...) {
        traceSkipped(where);
    }
}

// Runs one statement of a handler that falls back on failure: its value, or, when it
// throws, fallback, with the failure traced as skipErrors traces it.
template <class T, class F>
T skipErrorsOr(T fallback, F&& statement,
               std::source_location where = std::source_location::current()) noexcept {
    try {
        return statement();
    } catch (...) {
        traceSkipped(where);
        return fallback;
    }
}

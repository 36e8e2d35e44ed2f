#include "platform/Shell.h"

#include "platform/MsgBox.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

namespace {
std::function<void(const QString&)>& handler() {
    static std::function<void(const QString&)> h;
    return h;
}

QString notOpenedMessage(const QString& what) {
    return QString("%1 could not be opened: no Web browser or other program that shows it "
                   "could be started.")
        .arg(what);
}
} // namespace

namespace Shell {

void SetOpenHandler(std::function<void(const QString&)> h) {
    handler() = std::move(h);
}

void Open(QWidget* owner, const QString& target) {
    if (handler()) {
        handler()(target);
        return;
    }
    const QUrl url(target);
    // A path (absolute or not) opens as a file; anything with a scheme as an address.
    const bool address = url.scheme().size() > 1 && !QDir::isAbsolutePath(target);
    const bool opened =
        address
            ? QDesktopServices::openUrl(url)
            : QDesktopServices::openUrl(QUrl::fromLocalFile(QDir::fromNativeSeparators(target)));
    // Without a word the user would wait for a browser that never comes.
    if (!opened)
        MsgBox(notOpenedMessage(
                   address ? QString("The address \"%1\"").arg(target)
                           : QString("The file \"%1\"").arg(QDir::toNativeSeparators(target))),
               vb::vbExclamation, QString(), owner);
}

} // namespace Shell

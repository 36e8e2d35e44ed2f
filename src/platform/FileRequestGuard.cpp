#include "platform/FileRequestGuard.h"

#include "platform/RegularFile.h"

#include <QWebEngineProfile>

void FileRequestGuard::Install(QWebEngineProfile* profile) {
    // One guard for the whole run, never destroyed: the engine may still ask it about a
    // request of a profile that is going away, after that profile's children are gone
    // (a guard owned by the profile ended a run with "pure virtual method called").
    static FileRequestGuard* const guard = new FileRequestGuard;
    profile->setUrlRequestInterceptor(guard);
}

void FileRequestGuard::interceptRequest(QWebEngineUrlRequestInfo& info) {
    if (!RegularFile::EngineMayRead(info.requestUrl()))
        info.block(true);
}

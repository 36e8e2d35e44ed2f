#include "platform/FileRequestGuard.h"

#include "platform/RegularFile.h"

#include <QWebEngineProfile>

void FileRequestGuard::Install(QWebEngineProfile* profile) {
    profile->setUrlRequestInterceptor(new FileRequestGuard(profile));
}

void FileRequestGuard::interceptRequest(QWebEngineUrlRequestInfo& info) {
    if (!RegularFile::EngineMayRead(info.requestUrl()))
        info.block(true);
}

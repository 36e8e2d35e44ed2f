#pragma once

#include <QWebEngineUrlRequestInterceptor>

class QWebEngineProfile;

// Keeps the engine from reading a pipe, socket or device that a page names as a picture,
// a style sheet, a frame or a sound: the engine would wait on a pipe for ever, and the
// page's load with it. Such a request fails as a missing file does.
class FileRequestGuard : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    // Guards every page of profile.
    static void Install(QWebEngineProfile* profile);

    void interceptRequest(QWebEngineUrlRequestInfo& info) override;
};

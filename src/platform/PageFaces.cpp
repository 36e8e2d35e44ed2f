/*
 * Sets the web engine's standard, serif, sans-serif and fixed families to fixed faces, so a page
 * naming none renders with these, not the desktop's.
 */
#include "platform/PageFaces.h"

#include <QWebEngineSettings>

namespace PageFaces {

void Apply(QWebEngineSettings* settings) {
    settings->setFontFamily(QWebEngineSettings::StandardFont, QStringLiteral("Times New Roman"));
    settings->setFontFamily(QWebEngineSettings::SerifFont, QStringLiteral("Times New Roman"));
    settings->setFontFamily(QWebEngineSettings::SansSerifFont, QStringLiteral("Arial"));
    settings->setFontFamily(QWebEngineSettings::FixedFont, QStringLiteral("Courier New"));
}

} // namespace PageFaces

#pragma once

class QWebEngineSettings;

// The faces a page's text takes when it names none (or names only a generic family): those
// of the browsers most visitors use, standard and serif "Times New Roman", sans-serif
// "Arial" and fixed "Courier New", not the desktop's own. Lines then break where they will
// for the visitors, and positioned boxes cover what they will cover there. Where the faces
// themselves are missing, the desktop's faces of the same metrics stand in for them
// (Debian's fonts-liberation).
namespace PageFaces {
void Apply(QWebEngineSettings* settings);
}

#pragma once

#include <QString>
#include <functional>

class QWidget;

// Opens a file or web address with the program the desktop associates with it. When the
// desktop can start no program for it, a message box owned by owner says so and names it.
namespace Shell {
void Open(QWidget* owner, const QString& target);

// Tests replace the desktop with a recorder; an empty function restores it.
void SetOpenHandler(std::function<void(const QString&)> handler);
} // namespace Shell

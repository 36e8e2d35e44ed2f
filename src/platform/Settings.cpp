#include "platform/Settings.h"

#include "platform/MsgBox.h"
#include "platform/RegularFile.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QPointer>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>

namespace Settings {

namespace {

bool& failureTold() {
    static bool told = false;
    return told;
}

bool grantsWrite(const QFileInfo& info) {
    return info.permissions() &
           (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther);
}

// Whether the store may be written: read-only is a matter of the permission bits,
// whoever runs the program, as for pages; a folder or a pipe in the file's place, and a
// folder that cannot be made, are no store.
bool storable(const QString& file) {
    const QFileInfo info(file);
    if (info.exists() || info.isSymLink())
        return RegularFile::IsRegular(file) && grantsWrite(info);
    QDir().mkpath(info.absolutePath());
    const QFileInfo folder(info.absolutePath());
    return folder.isDir() && grantsWrite(folder);
}

// A window or dialog of the program on the screen (not a menu or a tooltip).
bool isShownWindow(const QWidget* w) {
    const Qt::WindowType type = w->windowType();
    return w->isWindow() && w->isVisible() && (type == Qt::Window || type == Qt::Dialog);
}

bool windowShown() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (isShownWindow(w))
            return true;
    return false;
}

// Holds a message until the program's first window is on the screen, so that it is not
// told over an empty screen (a setting stored while the main window is being made).
class UntilShown : public QObject {
public:
    explicit UntilShown(const QString& text) : text_(text) {
        setParent(qApp);
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType() &&
            isShownWindow(static_cast<QWidget*>(watched))) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                const QString text = text_;
                deleteLater();
                MsgBox(text, vb::vbExclamation);
            });
        }
        return false;
    }

private:
    QString text_;
};

// Tells, once in the program's run, that settings cannot be kept.
void tellNotStored(const QString& file) {
    if (failureTold() || !qApp)
        return;
    failureTold() = true;
    const QString text = "Your settings cannot be stored in the file " +
                         QDir::toNativeSeparators(file) +
                         ".\r\n\r\nThe choices you make (how Web pages are saved, the options, "
                         "the window's size and place) will not be kept.";
    if (windowShown())
        MsgBox(text, vb::vbExclamation);
    else
        new UntilShown(text);
}

} // namespace

QString FileFor(const QString& appName) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(folder).filePath(appName + ".conf");
}

QString GetSetting(const QString& appName, const QString& section, const QString& key,
                   const QString& defaultValue) {
    const QString file = FileFor(appName);
    // A pipe in the file's place would hold the reading for ever.
    if (RegularFile::IsSpecial(file))
        return defaultValue;
    QSettings store(file, QSettings::IniFormat);
    const QVariant value = store.value(section + "/" + key);
    return value.isValid() ? value.toString() : defaultValue;
}

void SaveSetting(const QString& appName, const QString& section, const QString& key,
                 const QString& value) {
    const QString file = FileFor(appName);
    if (!storable(file)) {
        tellNotStored(file);
        return;
    }
    QSettings store(file, QSettings::IniFormat);
    store.setValue(section + "/" + key, value);
    store.sync();
    // A format error is the old file's garbage, read and then written over; only a
    // failed write loses the setting.
    if (store.status() == QSettings::AccessError)
        tellNotStored(file);
}

} // namespace Settings

#include "platform/CommonDialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace {

QWidget* dialogParent(QWidget* parent) {
    if (parent)
        return parent;
    if (QApplication::activeModalWidget())
        return QApplication::activeModalWidget();
    return QApplication::activeWindow();
}

// "*.gif" -> "*.[gG][iI][fF]" so the pattern matches in any letter case.
QString anyCase(const QString& pattern) {
    if (pattern == "*.*" || pattern == "*")
        return "*";
    QString out;
    for (const QChar c : pattern) {
        if (c.isLetter() && c.toLower() != c.toUpper())
            out += QString("[%1%2]").arg(c.toLower(), c.toUpper());
        else
            out += c;
    }
    return out;
}

// The ending a save dialog gives a name typed without one, for each entry of a filter
// ("Label|*.html;*.htm" gives "html"; "*.*" gives none).
QStringList filterEndings(const QString& filter) {
    QStringList endings;
    const QStringList parts = filter.split('|');
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString first = parts[i + 1].split(';', Qt::SkipEmptyParts).value(0).trimmed();
        const QString ending = first.startsWith("*.") ? first.mid(2) : QString();
        const bool plain = !ending.isEmpty() && !ending.contains('*') && !ending.contains('?') &&
                           !ending.contains('[');
        endings << (plain ? ending : QString());
    }
    return endings;
}

// Qt's own file dialog reads a name box holding a double quote as a list of names in
// quotes ("a" "b"), so a name like `it's "q".html` came back as "q". Where one file is
// taken, the box's text is that one file's name as it stands, quotes included.
class OneFileDialog : public QFileDialog {
public:
    OneFileDialog(QWidget* parent, const QString& title, bool save)
        : QFileDialog(parent, title), save_(save) {
        // Connected after the dialog's own handling, so it has the last word.
        if (QLineEdit* box = nameBox())
            connect(box, &QLineEdit::textChanged, this, [this] { enableAccept(); });
    }

    // The file accepted: the dialog's own choice, or the quoted name read as one.
    QString chosen() const {
        if (!typed_.isEmpty())
            return typed_;
        const QStringList files = selectedFiles();
        return files.isEmpty() ? QString() : files.first();
    }

protected:
    void accept() override {
        QLineEdit* box = nameBox();
        if (!box || !(box->text().contains('"') || takesItsOwnFolder())) {
            QFileDialog::accept();
            return;
        }
        const QString path = typedPath();
        const QFileInfo info(path);
        if (info.isDir()) {
            setDirectory(path);
            box->clear();
            return;
        }
        if (!save_ && !info.exists()) {
            QMessageBox::warning(this, windowTitle(),
                                 tr("%1\nFile not found.\nPlease verify the correct file name "
                                    "was given.")
                                     .arg(info.fileName()));
            return;
        }
        if (save_ && info.exists() && !testOption(DontConfirmOverwrite) &&
            QMessageBox::warning(
                this, windowTitle(),
                tr("%1 already exists.\nDo you want to replace it?").arg(info.fileName()),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
            return;
        typed_ = path;
        QDialog::accept();
    }

private:
    QLineEdit* nameBox() const { return findChild<QLineEdit*>("fileNameEdit"); }

    // A name starting with "." typed before the folder's listing has come in selects the
    // folder itself on the way, and the dialog would go into it instead of taking the name.
    bool takesItsOwnFolder() const {
        const QString text = nameBox()->text();
        const QStringList chosen = selectedFiles();
        return !text.isEmpty() && text != ".." && !chosen.isEmpty() &&
               QFileInfo(chosen.first()) == QFileInfo(directory().absolutePath());
    }

    // The box's text as one name in the dialog's folder, with the filter's ending when a
    // saved name has none.
    QString typedPath() const {
        QString path = QDir(directory().absolutePath()).absoluteFilePath(nameBox()->text());
        if (save_ && !defaultSuffix().isEmpty() && !QFileInfo(path).fileName().contains('.') &&
            !QFileInfo::exists(path))
            path += '.' + defaultSuffix();
        return path;
    }

    // The dialog judges a quoted name by the names between its quotes: judged as one.
    void enableAccept() {
        QLineEdit* box = nameBox();
        auto* buttons = findChild<QDialogButtonBox*>("buttonBox");
        if (!box || !buttons || !box->text().contains('"'))
            return;
        QPushButton* accept =
            buttons->button(save_ ? QDialogButtonBox::Save : QDialogButtonBox::Open);
        if (accept)
            accept->setEnabled(save_ ? !box->text().trimmed().isEmpty()
                                     : QFileInfo::exists(typedPath()));
    }

    bool save_;
    QString typed_;
};

} // namespace

QStringList CommonDialog::NameFilters(const QString& filter) {
    QStringList result;
    const QStringList parts = filter.split('|');
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(';', Qt::SkipEmptyParts))
            patterns << anyCase(p.trimmed());
        if (patterns.isEmpty())
            patterns << "*";
        result << QString("%1 (%2)").arg(parts[i], patterns.join(' '));
    }
    return result;
}

CommonDialog& CommonDialog::Shared() {
    static CommonDialog shared;
    return shared;
}

bool CommonDialog::showFileDialog(QWidget* parent, bool save) {
    OneFileDialog dialog(dialogParent(parent), DialogTitle, save);
    dialog.setObjectName("CommonDialog1");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (save && !(Flags & cdlOFNOverwritePrompt))
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!InitDir.isEmpty() && QDir(InitDir).exists())
        dialog.setDirectory(InitDir);
    const QStringList filters = NameFilters(Filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        if (FilterIndex >= 1 && FilterIndex <= filters.size())
            dialog.selectNameFilter(filters[FilterIndex - 1]);
    }
    if (save) {
        // A name typed without an ending gets the chosen file type's, as desktop save
        // dialogs do: "mypage" with the HTML files chosen is saved as "mypage.html".
        const QStringList endings = filterEndings(Filter);
        auto useEnding = [&dialog, filters, endings](const QString& chosenFilter) {
            // The dialog may name the entry by its label alone (its details hidden).
            qsizetype entry = filters.indexOf(chosenFilter);
            for (qsizetype i = 0; entry < 0 && i < filters.size(); ++i)
                if (filters[i].startsWith(chosenFilter + " ("))
                    entry = i;
            dialog.setDefaultSuffix(endings.value(entry));
        };
        useEnding(dialog.selectedNameFilter());
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, useEnding);
    }
    if (!FileName.isEmpty())
        dialog.selectFile(FileName);
    if (dialog.exec() != QDialog::Accepted || dialog.chosen().isEmpty())
        return false;
    FileName = QDir::toNativeSeparators(dialog.chosen());
    return true;
}

bool CommonDialog::ShowOpen(QWidget* parent) {
    return showFileDialog(parent, false);
}

bool CommonDialog::ShowSave(QWidget* parent) {
    return showFileDialog(parent, true);
}

bool CommonDialog::ShowColor(QWidget* parent) {
    QColorDialog dialog(dialogParent(parent));
    dialog.setObjectName("CommonDialog1");
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.setCurrentColor(QColor(Color & 0xFF, (Color >> 8) & 0xFF, (Color >> 16) & 0xFF));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QColor c = dialog.selectedColor();
    Color = quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
    return true;
}

bool CommonDialog::ShowFont(QWidget* parent) {
    QFontDialog dialog(dialogParent(parent));
    dialog.setObjectName("CommonDialog1");
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    // Without a font of the caller's, the dialog starts at the program's own.
    QFont start = QApplication::font();
    if (!FontName.isEmpty())
        start.setFamily(FontName);
    if (FontSize > 0)
        start.setPointSizeF(FontSize);
    start.setBold(FontBold);
    start.setItalic(FontItalic);
    dialog.setCurrentFont(start);
    // A cancelled dialog changes none of the choice.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QFont chosen = dialog.selectedFont();
    FontName = chosen.family();
    FontSize = chosen.pointSizeF() > 0 ? float(chosen.pointSizeF()) : 0;
    FontBold = chosen.bold();
    FontItalic = chosen.italic();
    return true;
}

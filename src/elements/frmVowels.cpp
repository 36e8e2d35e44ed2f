/*
 * A non-modal dialog of three character grids, one per tab, that pastes the chosen character at
 * the document's selection. The tab bar drives a stacked widget of pages. Each page holds a label
 * showing a CharacterGrids picture, plus a highlight frame and a dotted keyboard frame; these are
 * kept in parallel lists indexed by page. The dialog filters events for itself, the tab bar, the
 * pages and the pictures. A mouse release or a select key on a picture ends in Picture_MouseUp,
 * which reads the cell text and hands it to InsertCharacter.
 */
#include "elements/frmVowels.h"

#include "core/Module1.h"
#include "elements/CharacterGrids.h"
#include "platform/MsgBox.h"
#include "platform/PlatformError.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace {
constexpr int FormWidth = 7065;
// The form size is in twips and is converted with Twips::toPixels in the load steps.
constexpr int FormHeight = 3570;
// The highlight's size in pixels.
constexpr int ShapeWidth = 36;
constexpr int ShapeHeight = 24;
} // namespace

frmVowels::frmVowels(QWidget* owner) : QDialog(owner) {
    setObjectName("frmVowels");
    setWindowTitle("Special Characters");
    setModal(false);
    setMouseTracking(true);
    installEventFilter(this);

    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName("TabStrip1");
    TabStrip1->addTab(" Vowels ");
    TabStrip1->addTab(" Various ");
    TabStrip1->addTab(" Math ");
    TabStrip1->setMouseTracking(true);
    TabStrip1->installEventFilter(this);

    pages_ = new QStackedWidget(this);
    pages_->setObjectName("TabStrip1Client");
    pages_->setFrameShape(QFrame::StyledPanel);
    // Each pass appends to Picture4, Pictures, ShapeSquare, keyCell and keyFrame in the same
    // order. An index into Pictures is therefore also the page number passed to CharacterGrids.
    for (int i = 0; i < 3; ++i) {
        auto* page = new QWidget(pages_);
        page->setObjectName(QString("Picture4_%1").arg(i));
        page->setMouseTracking(true);
        page->installEventFilter(this);

        auto* picture = new QLabel(page);
        picture->setObjectName(QString("Picture%1").arg(i + 1));
        picture->setPixmap(QPixmap::fromImage(CharacterGrids::DrawGrid(i)));
        picture->setFixedSize(CharacterGrids::PictureSize(i));
        picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        picture->move(6, 6);
        picture->setCursor(Qt::PointingHandCursor);
        picture->installEventFilter(this);

        // The highlight is a child of the picture, so it is placed in the picture's coordinates,
        // the same ones a mouse release reports. Being transparent for mouse events, it lets
        // clicks through to the picture.
        auto* shape = new QFrame(picture);
        shape->setObjectName(QString("ShapeSquare_%1").arg(i));
        shape->setFrameShape(QFrame::Box);
        shape->setLineWidth(2);
        shape->setAttribute(Qt::WA_TransparentForMouseEvents);
        shape->setStyleSheet("QFrame { color: #2050c0; background: transparent; }");
        shape->resize(ShapeWidth, ShapeHeight);
        // Only the first page's highlight is visible, and Picture_MouseUp only ever moves
        // ShapeSquare[0].
        shape->setVisible(i == 0);
        shape->move(-ShapeWidth, -ShapeHeight); // off the grid until the first click

        // Tab reaches the grid; its current cell shows while it has the focus.
        picture->setFocusPolicy(Qt::StrongFocus);
        auto* cell = new QFrame(picture);
        cell->setObjectName(QString("KeyCell_%1").arg(i));
        cell->setAttribute(Qt::WA_TransparentForMouseEvents);
        cell->setStyleSheet("QFrame { border: 2px dotted #000000; background: transparent; }");
        cell->setVisible(false);

        pages_->addWidget(page);
        Picture4 << page;
        Pictures << picture;
        ShapeSquare << shape;
        // keyCell holds the keyboard cell as x = column and y = row, starting at the top-left
        // cell.
        keyCell << QPoint(0, 0);
        keyFrame << cell;
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(0);
    layout->addWidget(TabStrip1);
    layout->addWidget(pages_, 1);

    connect(TabStrip1, &QTabBar::currentChanged, this, &frmVowels::TabStrip1_Click);

    // Form_Load
    skipErrors([&] { setFixedSize(Twips::toPixels(FormWidth), Twips::toPixels(FormHeight)); });
    skipErrors([&] { pages_->setCurrentIndex(0); });
}

void frmVowels::TabStrip1_Click(int index) {
    // A tab index selects the page with the same index, since tabs and pages were added in the
    // same order.
    skipErrors([&] { pages_->setCurrentIndex(index); });
}

void frmVowels::InsertCharacter(const QString& text) {
    if (text.isEmpty())
        return;
    bool pasted = false;
    // pasted is set only after PasteAtSelection has returned inside the wrapped call.
    skipErrors([&] {
        Module1::PasteAtSelection(text);
        pasted = true;
    });
    // The confirmation tells only of a paste that happened.
    if (pasted)
        skipErrors([&] { MsgBox("The special character was inserted successfully."); });
}

void frmVowels::Picture_MouseUp(int page, int x, int y) {
    const QString text = CharacterGrids::CellText(page, x, y);
    // The highlight is centred on the release point, not snapped to a cell. E.g. a release at
    // (100, 40) puts its top-left at (82, 28) with the 36 by 24 size.
    if (page == CharacterGrids::Vowels)
        ShapeSquare[0]->move(x - ShapeSquare[0]->width() / 2, y - ShapeSquare[0]->height() / 2);
    InsertCharacter(text);
}

void frmVowels::showKeyCell(int page) {
    QFrame* frame = keyFrame[page];
    // CellRect takes row then column, so keyCell's y goes first.
    const QRect cell = CharacterGrids::CellRect(page, keyCell[page].y(), keyCell[page].x());
    frame->setGeometry(cell);
    // The frame shows only while its picture has the focus and the cell rectangle is not empty.
    frame->setVisible(Pictures[page]->hasFocus() && !cell.isEmpty());
}

bool frmVowels::Picture_KeyDown(int page, int key) {
    QPoint& at = keyCell[page];
    const QList<CharacterGrids::Row>& rows = CharacterGrids::RowsOf(page);
    // lastColumn gives the index of a row's last cell, which is its cell count minus one.
    const auto lastColumn = [&rows](int row) { return int(rows[row].cells.size()) - 1; };
    switch (key) {
    case Qt::Key_Left:
        at.setX(qMax(0, at.x() - 1));
        break;
    case Qt::Key_Right:
        at.setX(qMin(lastColumn(at.y()), at.x() + 1));
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // A shorter row takes the column to its last cell.
        at.setY(qBound(0, at.y() + (key == Qt::Key_Down ? 1 : -1), int(rows.size()) - 1));
        // E.g. at column 6, moving to a row of 4 cells changes the row and drops the column to 3.
        at.setX(qMin(at.x(), lastColumn(at.y())));
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // As a click in the middle of the cell.
        const QPoint centre = CharacterGrids::CellRect(page, at.y(), at.x()).center();
        // Selecting returns without showKeyCell, since a paste does not move the key cell.
        Picture_MouseUp(page, centre.x(), centre.y());
        return true;
    }
    default:
        // Unhandled keys return false, so the event filter passes them on to QDialog.
        return false;
    }
    showKeyCell(page);
    return true;
}

bool frmVowels::eventFilter(QObject* watched, QEvent* event) {
    // indexOf of a failed cast gives -1, so only the three pictures count as key pages.
    const int keyPage = Pictures.indexOf(qobject_cast<QLabel*>(watched));
    if (keyPage >= 0 && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        showKeyCell(keyPage);
    if (keyPage >= 0 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag is masked off so keypad arrows and Enter count as plain keys; any other
        // modifier leaves the key to the default handling.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (mods == Qt::NoModifier && Picture_KeyDown(keyPage, key->key()))
            return true;
    }
    // A release on a picture is consumed after Picture_MouseUp, in the picture's own coordinates.
    // In the MouseMove branch, the loop restores until no override cursor is left, because
    // override cursors stack and one restore removes only the top one.
    if (event->type() == QEvent::MouseButtonRelease) {
        const int page = Pictures.indexOf(qobject_cast<QLabel*>(watched));
        if (page >= 0) {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            Picture_MouseUp(page, at.x(), at.y());
            return true;
        }
    } else if (event->type() == QEvent::MouseMove) {
        // Over the window, a page or the tab strip the pointer is the usual arrow again.
        if (watched == this || watched == TabStrip1 ||
            Picture4.contains(qobject_cast<QWidget*>(watched)))
            while (QApplication::overrideCursor())
                QApplication::restoreOverrideCursor();
    }
    return QDialog::eventFilter(watched, event);
}

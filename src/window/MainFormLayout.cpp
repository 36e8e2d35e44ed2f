/*
 * Lays out the main window in twips: the window's own rectangle, the toolbars stacked at the top
 * of the client area, the shortcut bar's panel at the left and the editing surface beside it.
 * Positions and sizes live in twips fields (surfaceLeft_, surfaceTop_, surfaceWidth_,
 * surfaceHeight_, splitterLeft_) that MainLayout computes, and applySurfaceGeometry turns them
 * into pixels clipped to the client area. Resizes of the window, the client area and the panel all
 * go through Form_Resize, the event filter or picShortcutBar_Resize. Each of these recomputes the
 * parts it owns and then applies the surface. Dragging the splitter onto the surface or the list
 * bar sets a new panel width, and showing or hiding the panel is also saved as a setting.
 */
#include "window/MainForm.h"

#include "core/DialogParts.h"
#include "core/Module1.h"
#include "window/MainLayout.h"
#include "window/SplitterBar.h"
#include "platform/DHTMLEdit.h"
#include "platform/ListBar.h"
#include "platform/Settings.h"
#include "platform/Twips.h"
#include "platform/WindowPlacement.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

// The window's layout: its geometry in twips, the toolbars, the shortcut bar's panel
// with its splitter, the editing surface and the status bar.

using namespace Module1;

namespace {

// The panel's width before any setting changes it.
constexpr int DesignBarWidth = 2400;
// Inside the panel: the title's height and where the list bar starts.
constexpr int TitleHeight = 285;
constexpr int ListBarTop = 330;

} // namespace

void MainForm::createShortcutBar() {
    picShortcutBar = new QWidget(client_);
    picShortcutBar->setObjectName("picShortcutBar");
    // The filter lays out the panel's parts whenever the panel is resized.
    picShortcutBar->installEventFilter(this);
    picShortcutBar->resize(Twips::toPixels(DesignBarWidth), 300);

    lblShortcutBar = new QLabel(" Shortcut bar", picShortcutBar);
    lblShortcutBar->setObjectName("lblShortcutBar");
    lblShortcutBar->setAutoFillBackground(true);
    QPalette title = lblShortcutBar->palette();
    // The title takes the active highlight colours of the window's palette.
    title.setColor(QPalette::Window, palette().color(QPalette::Active, QPalette::Highlight));
    title.setColor(QPalette::WindowText,
                   palette().color(QPalette::Active, QPalette::HighlightedText));
    lblShortcutBar->setPalette(title);
    // The width of 10 pixels only holds until picShortcutBar_Resize sets the title to the panel's
    // width.
    lblShortcutBar->setGeometry(0, 0, 10, Twips::toPixels(TitleHeight));

    cmdCloseShortcutBar = new QToolButton(picShortcutBar);
    cmdCloseShortcutBar->setObjectName("cmdCloseShortcutBar");
    cmdCloseShortcutBar->setToolTip("Close the shortcut bar");
    cmdCloseShortcutBar->setAutoRaise(true);
    const QIcon close = DialogParts::ProgramIcon("close");
    // With no icon found, the button shows a plain "x" instead.
    if (close.isNull())
        cmdCloseShortcutBar->setText("x");
    else
        cmdCloseShortcutBar->setIcon(close);
    // A square of 200 twips plus 2 pixels, wide enough for the icon and the raised frame.
    cmdCloseShortcutBar->resize(Twips::toPixels(200) + 2, Twips::toPixels(200) + 2);
    cmdCloseShortcutBar->move(0, 3);
    connect(cmdCloseShortcutBar, &QToolButton::clicked, this, &MainForm::cmdCloseShortcutBar_Click);
    // The filter catches the mouse release that returns focus to the surface.
    cmdCloseShortcutBar->installEventFilter(this);

    SSListBar1 = new ListBar(picShortcutBar);
    SSListBar1->setObjectName("SSListBar1");
    SSListBar1->move(0, Twips::toPixels(ListBarTop));
    connect(SSListBar1, &ListBar::ItemClick, this,
            [this](const ListBar::Item& item) { SSListBar1_ItemClick(item.key); });

    VSplitter2 = new SplitterBar(picShortcutBar);
    VSplitter2->setObjectName("VSplitter2");
    VSplitter2->resize(Twips::toPixels(50), 300);
    // A drop is tested against the surface first and then the list bar, with the point converted
    // to twips in each one's own coordinates. A drop outside both is ignored.
    connect(VSplitter2, &SplitterBar::dropped, this, [this](const QPoint& global) {
        const QPoint onSurface = DHTMLEdit1->mapFromGlobal(global);
        const QPoint onList = SSListBar1->mapFromGlobal(global);
        if (DHTMLEdit1->rect().contains(onSurface))
            DHTMLEdit1_DragDrop(VSplitter2, Twips::fromPixels(onSurface.x()),
                                Twips::fromPixels(onSurface.y()));
        else if (SSListBar1->rect().contains(onList))
            SSListBar1_DragDrop(VSplitter2, Twips::fromPixels(onList.x()),
                                Twips::fromPixels(onList.y()));
    });
}

void MainForm::createStatusBar() {
    StatusBar1 = statusBar();
    StatusBar1->setObjectName("StatusBar1");
    StatusPanel1 = new QLabel("Current Block Formatting");
    StatusPanel1->setObjectName("StatusBar1_Panel1");
    StatusPanel1->setMinimumWidth(200);
    StatusPanel2 = new QLabel("Press F1 for Help");
    StatusPanel2->setObjectName("StatusBar1_Panel2");
    StatusBar1->addWidget(StatusPanel1);
    // The stretch of 1 gives the second panel all the remaining width; the first keeps at least
    // 200 pixels.
    StatusBar1->addWidget(StatusPanel2, 1);
}

// ---- window geometry ---------------------------------------------------------------

namespace {
// The window's own rectangle, set before the window exists and read back exactly after.
QRect inner(const QWidget* w) {
    return w->geometry();
}
} // namespace

int MainForm::windowLeft() const {
    const QRect px = inner(this);
    // While the pixel value is still the one placeWindow set, the exact twips it was given are
    // returned. This avoids a twips-to-pixels-to-twips round trip that could drift by rounding.
    // windowTop, windowWidth and windowHeight follow the same rule.
    return px.x() == givenPixels_.x() ? givenTwips_.x() : Twips::fromPixels(px.x());
}
int MainForm::windowTop() const {
    const QRect px = inner(this);
    return px.y() == givenPixels_.y() ? givenTwips_.y() : Twips::fromPixels(px.y());
}
int MainForm::windowWidth() const {
    const QRect px = inner(this);
    return px.width() == givenPixels_.width() ? givenTwips_.width() : Twips::fromPixels(px.width());
}
int MainForm::windowHeight() const {
    const QRect px = inner(this);
    return px.height() == givenPixels_.height() ? givenTwips_.height()
                                                : Twips::fromPixels(px.height());
}

// The layout rules count the frame in, as the window's outer size.
int MainForm::outerWidth() const {
    const QMargins frame = WindowPlacement::FrameMargins(this);
    // The frame margins are pixels, so they are converted before being added to the twips width.
    return windowWidth() + Twips::fromPixels(frame.left() + frame.right());
}
int MainForm::outerHeight() const {
    const QMargins frame = WindowPlacement::FrameMargins(this);
    return windowHeight() + Twips::fromPixels(frame.top() + frame.bottom());
}

void MainForm::placeWindow(const QRect& twips) {
    // Before the window is shown its frame is unknown: the window's own rectangle goes
    // onto a screen now, and its frame once the window manager has drawn it.
    const QRect px = Twips::toPixels(twips);
    // Moves the requested rectangle onto one of the available screen areas, then enforces a
    // minimum of 200 by 150 pixels.
    const QRect onto = WindowPlacement::OntoArea(px, WindowPlacement::AvailableAreas());
    setGeometry(QRect(onto.topLeft(), onto.size().expandedTo(QSize(200, 150))));
    // Records what the window manager actually accepted, which can differ from the request.
    givenPixels_ = inner(this);
    // The caller's twips are kept exactly only when the pixels came out unchanged; otherwise the
    // twips are derived from the pixels actually set.
    givenTwips_ = givenPixels_ == px ? twips : Twips::fromPixels(givenPixels_);
}

void MainForm::windowFramed(const QMargins& frame) {
    // Only the placement of start-up is finished here: a window that has been sized
    // since keeps what it was given. (The window manager may have moved it already.)
    if (inner(this).size() == givenPixels_.size() && !isMaximized() && !isFullScreen()) {
        // The frame is added so that the whole outer rectangle, title bar included, is fitted onto
        // a screen area. It is placed again only if that moved it, with the frame taken off before
        // placing.
        const QRect outer = inner(this).marginsAdded(frame);
        const QRect onto = WindowPlacement::OntoArea(outer, WindowPlacement::AvailableAreas());
        if (onto != outer)
            placeWindow(Twips::fromPixels(onto.marginsRemoved(frame)));
    }
    // The layout counts the frame in.
    Form_Resize();
}

void MainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The zero delay reports the error from the event loop, after the show has finished, not
    // inside the show event.
    if (!startupError_.isEmpty())
        QTimer::singleShot(0, this, &MainForm::reportStartupError);
    // Show events repeat, for example after a restore; the flag registers the frame callback only
    // once.
    if (!framedOnce_) {
        framedOnce_ = true;
        WindowPlacement::WhenFramed(this, [this](const QMargins& frame) { windowFramed(frame); });
    }
}

int MainForm::barWidth() const {
    return Twips::fromPixels(picShortcutBar->width());
}

void MainForm::setBarWidth(int twips) {
    // Kept at least 1 pixel, so a very small twips width never gives the panel zero width.
    picShortcutBar->resize(qMax(1, Twips::toPixels(twips)), picShortcutBar->height());
}

// ---- layout ----------------------------------------------------------------------------

void MainForm::layoutChrome() {
    const int width = client_->width();
    // Checks visibility relative to the client area, so the result is right before the window
    // itself is shown.
    const bool beginner = Toolbar3->isVisibleTo(client_);
    QToolBar* upper = beginner ? Toolbar3 : Toolbar2;
    // The visible upper toolbar sits at the top and the formatting toolbar sits directly under it,
    // both at full client width.
    upper->setGeometry(0, 0, width, upper->height());
    Toolbar1->setGeometry(0, upper->height(), width, Toolbar1->height());
    const int top = Twips::toPixels(surfaceTop_);
    // The panel runs from the surface's top to the bottom of the client area; the height never
    // goes below 0.
    picShortcutBar->setGeometry(0, top, picShortcutBar->width(), qMax(0, client_->height() - top));
}

void MainForm::applySurfaceGeometry() {
    // The surface never reaches past the window's client area (the status bar and the
    // window's frame take their share of the window).
    QRect r = Twips::toPixels(QRect(surfaceLeft_, surfaceTop_, surfaceWidth_, surfaceHeight_));
    // Worked example: with a client area 800 pixels wide, a surface at x 160 asking for 700 pixels
    // is cut to 640. A surface starting past the edge gets width 0.
    const QRect available(QPoint(0, 0), client_->size());
    r.setWidth(qMax(0, qMin(r.width(), available.width() - r.x())));
    r.setHeight(qMax(0, qMin(r.height(), available.height() - r.y())));
    DHTMLEdit1->setGeometry(r);
}

void MainForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

bool MainForm::eventFilter(QObject* watched, QEvent* event) {
    // A resize of the client area moves the toolbars and panel first, then applies the surface.
    if (watched == client_ && event->type() == QEvent::Resize) {
        layoutChrome();
        applySurfaceGeometry();
    } else if (watched == picShortcutBar && event->type() == QEvent::Resize) {
        picShortcutBar_Resize();
    } else if (watched == cmdCloseShortcutBar && event->type() == QEvent::MouseButtonRelease) {
        cmdCloseShortcutBar_MouseUp();
    }
    // Every event is still passed on; the filter only observes.
    return QMainWindow::eventFilter(watched, event);
}

void MainForm::Form_Resize() {
    // While minimized, the last layout is kept and no sizes are recomputed.
    if (isMinimized())
        return;
    // The surface's width depends on the outer window width, the panel width and whether the panel
    // is shown; its left edge is left as it was.
    surfaceWidth_ = MainLayout::SurfaceWidth(outerWidth(), barWidth(), ShortcutBarShown);
    surfaceHeight_ = MainLayout::SurfaceHeight(outerHeight());
    applySurfaceGeometry();
}

void MainForm::picShortcutBar_Resize() {
    // A hidden panel has no parts to lay out, and its resizes leave the surface alone.
    if (!ShortcutBarShown)
        return;
    const int bar = barWidth();
    // PanelParts splits the panel's twips size into the title width, list bar size, splitter
    // height and close button position.
    const MainLayout::Panel p =
        MainLayout::PanelParts(bar, Twips::fromPixels(picShortcutBar->height()), ListBarTop);
    lblShortcutBar->resize(qMax(0, Twips::toPixels(p.titleWidth)), lblShortcutBar->height());
    SSListBar1->setGeometry(0, Twips::toPixels(ListBarTop),
                            qMax(0, Twips::toPixels(p.listBarWidth)),
                            qMax(0, Twips::toPixels(p.listBarHeight)));
    VSplitter2->setGeometry(Twips::toPixels(splitterLeft_), 0, VSplitter2->width(),
                            Twips::toPixels(p.splitterHeight));
    // The surface's left edge follows the panel's new width before the surface is applied at the
    // end.
    surfaceLeft_ = MainLayout::SurfaceLeft(bar, true);
    cmdCloseShortcutBar->move(Twips::toPixels(p.closeButtonLeft), cmdCloseShortcutBar->y());
    // When minimized, the left edge is still updated but the width and height keep their last
    // values.
    if (!isMinimized()) {
        surfaceWidth_ = MainLayout::SurfaceWidth(outerWidth(), bar, true);
        surfaceHeight_ = MainLayout::SurfaceHeight(outerHeight());
    }
    applySurfaceGeometry();
}

void MainForm::DHTMLEdit1_DragDrop(QWidget* source, int x, int /*y*/) {
    if (!source || source->objectName() != "VSplitter2")
        return;
    // A negative width means the drop position gives no acceptable panel width, and nothing
    // changes.
    const int width = MainLayout::WidthAfterDropOnSurface(barWidth(), x, outerWidth());
    if (width < 0)
        return;
    splitterLeft_ = MainLayout::SplitterLeftAfterDrag(width);
    surfaceLeft_ = MainLayout::SurfaceLeft(width, true);
    setBarWidth(width); // the panel's resize lays out the rest
    // Called directly as well, because resizing to the same width sends no resize event and the
    // parts would otherwise not be laid out.
    picShortcutBar_Resize();
}

void MainForm::SSListBar1_DragDrop(QWidget* source, int x, int /*y*/) {
    if (!source || source->objectName() != "VSplitter2")
        return;
    const int width = MainLayout::WidthAfterDropOnListBar(x);
    // When the list bar drop gives no width, the current width is kept. The splitter and surface
    // are still realigned to that width, and the panel is laid out again.
    const int newWidth = width < 0 ? barWidth() : width;
    splitterLeft_ = MainLayout::SplitterLeftAfterDrag(newWidth);
    surfaceLeft_ = MainLayout::SurfaceLeft(newWidth, true);
    if (width >= 0)
        setBarWidth(width);
    picShortcutBar_Resize();
}

void MainForm::cmdCloseShortcutBar_Click() {
    // SetShortcutBarVisible also saves the choice, so a closed panel stays closed at the next
    // start.
    ShortcutBarShown = false;
    SetShortcutBarVisible(false);
}

void MainForm::cmdCloseShortcutBar_MouseUp() {
    // After a click on the close button, the keyboard focus goes back to the editing surface.
    DHTMLEdit1->setFocus();
}

void MainForm::SetShortcutBarVisible(bool show) {
    // ViewSub[4] is the View menu's Shortcut Bar item; its tick follows the state.
    ViewSub[4]->setChecked(show);
    ShortcutBarShown = show;
    picShortcutBar->setVisible(show);
    surfaceLeft_ = MainLayout::SurfaceLeft(barWidth(), show);
    surfaceWidth_ = MainLayout::SurfaceWidth(outerWidth(), barWidth(), show);
    applySurfaceGeometry();
    SaveSetting(AppKey, "Misc", "ShowShortcutBar", show ? "yes" : "no");
    // The panel's parts are laid out only when it is shown, because picShortcutBar_Resize returns
    // early while it is hidden.
    if (show)
        picShortcutBar_Resize();
}

void MainForm::ApplyBeginnerToolbar() {
    // With no saved setting, the beginner toolbar is used.
    const bool beginner = GetSetting(AppKey, "Misc", "BeginnerToolbar", "yes") == "yes";
    if (beginner) {
        Toolbar3->setVisible(true);
        Toolbar2->setVisible(false);
        // The surface starts below the toolbars, however tall a larger text makes them.
        surfaceTop_ = qMax(MainLayout::BeginnerSurfaceTop,
                           Twips::fromPixels(Toolbar3->height() + Toolbar1->height()));
        // ViewSub[5] is the View menu's Beginner Toolbar item.
        ViewSub[5]->setChecked(true);
        // Buttons 16 to 20 (one-based, Toolbar1Index 15 to 19) are the formatting toolbar's Cut,
        // Copy, Paste, a separator and Find.
        for (int button = 16; button <= 20; ++button) {
            Toolbar1Index[button - 1]->setVisible(true);
            Toolbar1Index[button - 1]->setEnabled(true);
        }
    } else {
        Toolbar2->setVisible(true);
        Toolbar3->setVisible(false);
        // Takes whichever is larger: the fixed layout top or the real height of the two toolbars
        // in twips.
        surfaceTop_ = qMax(MainLayout::StandardSurfaceTop,
                           Twips::fromPixels(Toolbar2->height() + Toolbar1->height()));
        ViewSub[5]->setChecked(false);
        // The standard toolbar carries its own Cut, Copy, Paste and Find, so entries 15 to 20 are
        // hidden, including the separator before Cut.
        for (int button = 15; button <= 20; ++button)
            Toolbar1Index[button - 1]->setVisible(false);
    }
    // The toolbars are moved first, so the surface is applied under the new top.
    layoutChrome();
    applySurfaceGeometry();
}

void MainForm::DisableEditingControls() {
    FontCombo->setEditText(QString());
    FontCombo->setEnabled(false);
    FontSizeCombo->setCurrentIndex(-1);
    FontSizeCombo->setEnabled(false);
    // Toolbar1Index holds every entry of the formatting toolbar, including the font boxes and
    // separators.
    for (QAction* button : Toolbar1Index)
        button->setEnabled(false);
    // Handles pending events other than user input, so the disabled controls repaint at once while
    // no click or key is handled in between.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

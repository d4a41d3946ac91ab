#include "ui/window_rules.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>

#include <algorithm>
#include <vector>

namespace tavo {
namespace {

// Room kept for a window's title bar and borders, and on the laptop for its desktop panel.
constexpr QSize kFrameRoom{16, 36};
constexpr QSize kPanelRoom{0, 32};

// The windows in the order they were last shown, most recent last: where a form opened
// without a known opener is placed.
class ShownWindows : public QObject {
 public:
  static ShownWindows& instance() {
    static auto* windows = [] {
      auto* created = new ShownWindows;
      qApp->installEventFilter(created);
      return created;
    }();
    return *windows;
  }

  // The visible window shown last, other than `except`.
  const QWidget* front(const QWidget* except) const {
    for (auto it = shown_.rbegin(); it != shown_.rend(); ++it)
      if (*it && *it != except && (*it)->isVisible()) return *it;
    return nullptr;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
      auto* widget = static_cast<QWidget*>(watched);
      const Qt::WindowType type = widget->windowType();
      if (type == Qt::Window || type == Qt::Dialog) {  // forms, not menus or tool tips
        std::erase_if(shown_, [widget](const QPointer<QWidget>& w) { return !w || w == widget; });
        shown_.emplace_back(widget);
      }
    }
    return false;
  }

 private:
  std::vector<QPointer<QWidget>> shown_;
};

const QWidget* FrontForm(const QWidget* except) {
  QWidget* active = QApplication::activeWindow();
  if (active && active != except && active->isVisible()) return active;
  return ShownWindows::instance().front(except);
}

QScreen* ScreenOf(const QWidget* form) {
  QScreen* screen = form ? form->screen() : nullptr;
  return screen ? screen : QGuiApplication::primaryScreen();
}

// The title's width widens the form as it opens; it is no fixed minimum, which would keep the
// layout from growing the form when its content grows later (a longer aircraft number).
void Fit(QWidget* form) {
  if (QLayout* layout = form->layout()) layout->activate();
  QSize size = form->testAttribute(Qt::WA_Resized) ? form->size() : form->sizeHint();
  size = size.expandedTo(form->minimumSizeHint());
  size.setWidth(std::max(size.width(), TitleWidth(form)));
  form->resize(size.boundedTo(LargestFormSize(form)));
}

// The size a window's frame adds, judged by a window already on screen.
QSize FrameExtra(const QWidget* shownWindow) {
  if (!shownWindow || !shownWindow->isVisible()) return {};
  return shownWindow->frameGeometry().size() - shownWindow->geometry().size();
}

void ShowAndRaise(QWidget* form) {
  ShownWindows::instance();  // starts watching before the first form is shown
  const bool wasVisible = form->isVisible();
  form->show();
  if (wasVisible) form->raise();  // a new window opens on top already
  form->activateWindow();
}

}  // namespace

int TitleWidth(const QWidget* window) {
  // Title bars commonly use a bold face a little larger than the body text; room is kept for
  // the window's icon and its three buttons.
  constexpr int kButtonsRoom = 140;
  QFont font = QApplication::font();
  font.setBold(true);
  font.setPointSizeF(font.pointSizeF() * 1.1);
  return QFontMetrics(font).horizontalAdvance(window->windowTitle()) + kButtonsRoom;
}

QRect FormArea(const QWidget* form) {
  QScreen* screen = ScreenOf(form);
  return screen ? screen->availableGeometry() : QRect(QPoint(0, 0), kLaptopScreen);
}

QSize LargestFormSize(const QWidget* form) {
  const QSize laptop = kLaptopScreen - kFrameRoom - kPanelRoom;
  const QSize screen = FormArea(form).size() - kFrameRoom;
  return laptop.boundedTo(screen);
}

void ShowOver(QWidget* form, const QWidget* from) {
  if (!from || !from->isVisible()) from = FrontForm(form);
  Fit(form);
  const QRect area = FormArea(form);
  const QSize outer = form->size() + FrameExtra(from);
  const QPoint centre = from ? from->frameGeometry().center() : area.center();
  QPoint topLeft = centre - QPoint(outer.width() / 2, outer.height() / 2);
  // Kept on the screen: a form near an edge opens as near the centre of its opener as fits.
  topLeft.setX(std::clamp(topLeft.x(), area.left(), std::max(area.left(), area.right() + 1 - outer.width())));
  topLeft.setY(std::clamp(topLeft.y(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height())));
  form->move(topLeft);
  ShowAndRaise(form);
}

void ShowInPlaceOf(QWidget* form, const QWidget* replaced) {
  if (!replaced || !replaced->isVisible()) return ShowOver(form);
  form->setGeometry(replaced->geometry());
  ShowAndRaise(form);
}

namespace {

class FittingScrollArea : public QScrollArea {
 public:
  QSize sizeHint() const override {
    if (!widget()) return QScrollArea::sizeHint();
    // Room for a scroll bar each way, in case the form is shrunk to the screen.
    return widget()->sizeHint() +
           QSize(verticalScrollBar()->sizeHint().width(), horizontalScrollBar()->sizeHint().height());
  }
};

// Enter that no control of the form took presses the form's default button. Lists keep Enter
// for their own items (opening a directory, choosing a file).
class DefaultButtonOnEnter : public QObject {
 public:
  DefaultButtonOnEnter(QWidget* form, QPushButton* ok) : QObject(form), ok_(ok) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    if (qobject_cast<QAbstractItemView*>(QApplication::focusWidget())) return false;
    if (!ok_->isEnabled() || !ok_->isVisible()) return false;
    ok_->click();
    return true;
  }

 private:
  QPushButton* ok_;
};

}  // namespace

QScrollArea* ScrollWhenTooLarge(QWidget* content) {
  auto* area = new FittingScrollArea;
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  area->setWidget(content);
  return area;
}

void MakeChooserKeys(QWidget* form, QPushButton* ok) {
  ok->setAutoDefault(true);
  ok->setDefault(true);
  if (qobject_cast<QDialog*>(form)) return;  // a dialog presses its default button and rejects on Esc itself
  form->installEventFilter(new DefaultButtonOnEnter(form, ok));
  QObject::connect(new QShortcut(QKeySequence(Qt::Key_Escape), form), &QShortcut::activated, form, &QWidget::close);
}

}  // namespace tavo

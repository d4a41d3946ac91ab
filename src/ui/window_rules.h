#pragma once
// Where forms open, how wide their titles need them, and how choosers answer the keyboard. Crews use 1366x768 laptops, so every
// form follows the same rules; new forms call these helpers instead of show():
//
//   ShowOver(form, from)        fits the form to the laptop screen (a form too large for it
//                               shrinks, grids scroll inside) and opens it centred over the
//                               form it came from. `from` null: the form in front.
//   ShowInPlaceOf(form, old)    a form that replaces another (data sheets, engine views,
//                               setup sheets) opens with the old form's place and size.
//   ScrollWhenTooLarge(content) wraps a form's content in a scroll area that asks for the
//                               content's full size, so the form opens showing all of it
//                               when the screen allows and scrolls inside when not.
//   MakeChooserKeys(form, ok)   a chooser's "&Ok" becomes its default button (Enter) and Esc
//                               closes the form as its close box does (cancel).
//
// ShowOver also opens a form at least as wide as its title needs, so the window manager does
// not cut the caption short; the form still grows with its content. Forms keep their place once shown: a menu that is hidden and shown again comes back where
// it was.

#include <QRect>
#include <QSize>

class QPushButton;
class QScrollArea;
class QWidget;

namespace tavo {

// The screen every form must fit.
inline constexpr QSize kLaptopScreen{1366, 768};

// The largest size of a form's contents: the laptop screen (or the screen the form is on, when
// smaller) less room for the window frame and a desktop panel.
QSize LargestFormSize(const QWidget* form);

// The area forms are kept inside: the available part of the screen under `form`.
QRect FormArea(const QWidget* form);

// The width a window needs to show its whole title beside the title bar's buttons.
int TitleWidth(const QWidget* window);

// Fits `form` to LargestFormSize and centres it over `from` (kept on the screen), then shows
// and raises it. `from` null: the active window, or else the form shown last; with none, the
// screen's centre.
void ShowOver(QWidget* form, const QWidget* from = nullptr);

// Gives `form` the place and size of `replaced` (fitted like ShowOver when `replaced` is
// null or not on screen), then shows and raises it.
void ShowInPlaceOf(QWidget* form, const QWidget* replaced);

// A frameless scroll area around `content` (which it takes) whose size hint is the content's
// own: a form built around it is as large as its content needs, up to LargestFormSize.
QScrollArea* ScrollWhenTooLarge(QWidget* content);

// Enter presses `ok` (its default button), unless a list has the focus (lists use Enter for
// their items); Esc closes `form` as its close box does. On a QDialog, Esc rejects, which
// closes it the same way.
void MakeChooserKeys(QWidget* form, QPushButton* ok);

}  // namespace tavo

#pragma once

#include <QString>
#include <QWidget>

#include "platform/ui/component.h"

// What screen readers hear of a component where Qt's own words are not enough: a name the
// component gives (three buttons all captioned "Press"), a slider's value in words ("10x" for
// the speed's step 2), a label's text as text a reader can read, tied to the label that names it,
// a canvas's words as its description, made when they are asked for.
namespace kel::ui::qt {

// The component's name for readers, else `own` (the caption, the object name).
QString spokenName(const Component& component, const QString& own);

// Lets Qt make our readers' views of labels, sliders and canvases. Qt asks only when a reader (through the
// bridge to the desktop's accessibility) or a test asks for a widget's view, so a program that no
// reader watches makes none; a reader that starts later gets them all the same. Once per process.
void speakToReaders();
// Tells a reader that listens that a canvas's words changed; nothing while none listens.
void canvasWordsChanged(QWidget& widget);

}  // namespace kel::ui::qt

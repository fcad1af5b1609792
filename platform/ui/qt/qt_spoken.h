#pragma once

#include <QString>
#include <QWidget>

#include "platform/ui/canvas.h"
#include "platform/ui/component.h"
#include "platform/ui/slider.h"

// What screen readers hear of a component where Qt's own words are not enough: a name the
// component gives (three buttons all captioned "Press"), a slider's value in words ("10x" for
// the speed's step 2), a label named by the caption beside it that says its text as its value.
namespace kel::ui::qt {

// The component's name for readers, else `own` (the caption, the object name).
QString spokenName(const Component& component, const QString& own);

// Qt's view of a slider, saying the component's words for its value. Registered at once, as the
// site's: Qt's cache owns it and drops it with the widget.
void speakSlider(QWidget& widget, const Slider& slider);
// Qt's view of a label with its text as its value, for a label named by another.
void speakNamedLabel(QWidget& widget);
// Qt's view of a canvas, whose description is the canvas's words, made as a reader asks for
// them; and the news for readers that they changed, which costs nothing while none listens.
void speakCanvas(QWidget& widget, const Canvas& canvas);
void canvasWordsChanged(QWidget& widget);

}  // namespace kel::ui::qt

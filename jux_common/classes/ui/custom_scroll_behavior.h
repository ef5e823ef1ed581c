// CustomScrollBehavior: lists scroll by dragging with the mouse as well as with touch and the
// wheel. apply() gives one scroll area that behaviour; install() gives it to every scroll area of
// the application as it is shown (editable texts excluded, where dragging selects text). A press
// that does not move further than the platform's drag distance stays a click on the item below.
#pragma once

class QAbstractScrollArea;
class QApplication;

namespace CustomScrollBehavior {

void apply(QAbstractScrollArea* area);
void install(QApplication* application);
// Whether the area drags with the left mouse button.
bool isApplied(const QAbstractScrollArea* area);

}  // namespace CustomScrollBehavior

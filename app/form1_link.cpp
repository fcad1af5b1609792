#include "app/form1.h"

namespace kel::app {

// "Verbindung?": the three probes in order, stopping at the first that answers false. The
// answer replaces the caption; an error leaves the caption as it was.
void TForm1::Button2Click() {
  Spirit1.OpenLink();
  if (!Spirit1.ProbeLinkA()) {
    Button2.setCaption("Not OK");
    return;
  }
  if (!Spirit1.ProbeLinkB()) {
    Button2.setCaption("Not OK");
    return;
  }
  if (!Spirit1.ProbeLinkC()) {
    Button2.setCaption("Not OK");
    return;
  }
  Button2.setCaption("OK");
}

// "Start Task": runs task 0, whatever was downloaded last.
void TForm1::Button6Click() {
  Spirit1.OpenLink();
  Spirit1.RunTask(0);
}

}  // namespace kel::app

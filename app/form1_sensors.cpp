#include <string>

#include "app/form1.h"

namespace kel::app {

// "Timer an": sets up the three sensors (the second, number 1 here and input 2 on the brick, as
// a light sensor in percent; the first and the third as touch sensors), then starts polling. An
// error leaves polling off.
void TForm1::Button7Click() {
  Spirit1.OpenLink();
  Spirit1.SetupSensor(0, 1);
  Spirit1.SetupSensor(1, 3);
  Spirit1.SetupSensor(2, 1);
  Spirit1.SetupSensorMode(0, 1, 0);
  Spirit1.SetupSensorMode(1, 4, 30);
  Spirit1.SetupSensorMode(2, 1, 0);
  Timer1.setEnabled(true);
}

// Each label right after its own read, so that a failing read leaves the later labels as they
// were. The link is the one "Timer an" opened.
void TForm1::Timer1Timer() {
  Label1.setText(std::to_string(Spirit1.ReadValue(9, 0)));
  Label2.setText(std::to_string(Spirit1.ReadValue(9, 1)));
  Label3.setText(std::to_string(Spirit1.ReadValue(9, 2)));
}

// "Timer aus": the timer stops before the link closes, so even a failing CloseLink leaves
// polling off. The labels keep their last values.
void TForm1::Button8Click() {
  Timer1.setEnabled(false);
  Spirit1.CloseLink();
}

}  // namespace kel::app

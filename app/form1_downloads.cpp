#include "app/form1.h"

namespace kel::app {

// The four example programs, each sent to the brick as task 0 of program 3. Every handler
// describes the task from scratch and ignores every result; a failing call ends the handler
// there, leaving the task block open.

// "Lineares Prg.": outputs 0, 1 and 2 forward for 5 s, then 0 and 2 in opposite directions for
// 10 s.
void TForm1::Button3Click() {
  Spirit1.OpenLink();
  Spirit1.SelectProgram(3);
  Spirit1.OpenTaskBlock(0);
  Spirit1.SetDirectionA("012");
  Spirit1.SwitchOn("012");
  Spirit1.Delay(2, 500);
  Spirit1.SwitchOff("012");
  Spirit1.SetDirectionA("0");
  Spirit1.SetDirectionB("2");
  Spirit1.SwitchOn("02");
  Spirit1.Delay(2, 1000);
  Spirit1.SwitchOff("02");
  Spirit1.CloseTaskBlock();
}

// "WHILE": counts variable 3 up from 1 while it stays below 11. It switches on "012" but off
// only "02", so output 1 stays on once the loop has begun; the example was made that way.
void TForm1::Button9Click() {
  Spirit1.OpenLink();
  Spirit1.SelectProgram(3);
  Spirit1.OpenTaskBlock(0);
  Spirit1.SetDirectionA("012");
  Spirit1.SetVariable(3, 2, 1);
  Spirit1.OpenWhileBlock(0, 3, 1, 2, 11);
  Spirit1.SwitchOn("012");
  Spirit1.Delay(2, 50);
  Spirit1.SwitchOff("02");
  Spirit1.Delay(2, 50);
  Spirit1.AddToVariable(3, 2, 1);
  Spirit1.CloseWhileBlock();
  Spirit1.CloseTaskBlock();
}

// "LOOP": the same blink five times over; here too output 1 is never switched off.
void TForm1::Button10Click() {
  Spirit1.OpenLink();
  Spirit1.SelectProgram(3);
  Spirit1.OpenTaskBlock(0);
  Spirit1.SetDirectionA("012");
  Spirit1.OpenRepeatBlock(2, 5);
  Spirit1.SwitchOn("012");
  Spirit1.Delay(2, 50);
  Spirit1.SwitchOff("02");
  Spirit1.Delay(2, 50);
  Spirit1.CloseRepeatBlock();
  Spirit1.CloseTaskBlock();
}

// "IF-THEN-ELSE": output 0 when sensor 0 reads 1 (touch pressed), output 2 otherwise. The
// sensors are set up inside the task, the same way "Timer an" sets them up directly.
void TForm1::Button11Click() {
  Spirit1.OpenLink();
  Spirit1.SelectProgram(3);
  Spirit1.OpenTaskBlock(0);
  Spirit1.SetupSensor(0, 1);
  Spirit1.SetupSensor(1, 3);
  Spirit1.SetupSensor(2, 1);
  Spirit1.SetupSensorMode(0, 1, 0);
  Spirit1.SetupSensorMode(1, 4, 30);
  Spirit1.SetupSensorMode(2, 1, 0);
  Spirit1.SetDirectionA("02");
  Spirit1.OpenIfBlock(9, 0, 2, 2, 1);
  Spirit1.SwitchOn("0");
  Spirit1.OpenElseBranch();
  Spirit1.SwitchOn("2");
  Spirit1.CloseIfBlock();
  Spirit1.Delay(2, 500);
  Spirit1.SwitchOff("02");
  Spirit1.CloseTaskBlock();
}

}  // namespace kel::app

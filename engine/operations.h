#pragma once

#include <cstdint>
#include <string_view>

#include "engine/brick.h"
#include "engine/recorder.h"

namespace kel::sim {

// The control's 26 operations, typed, as the simulated control carries them out on its brick.
//
// Outside a task block the commands (outputs, variables, sensor setup) act on the brick at once;
// between OpenTaskBlock and CloseTaskBlock they are recorded into that task, and so are Delay and
// the WHILE, REPEAT and IF/ELSE blocks, which exist only there. Every argument is checked first,
// then the placement (misuse), then whether the brick answers; a failure throws BrickError and
// leaves the brick as it was. SelectProgram and RunTask are refused while a task block is open,
// since the brick is taking a download. Recording, the link and the probes need no answer from the
// brick; everything else does (linkClosed() while the link is closed, noAnswer() while the
// brick is off).
class Operations {
 public:
  explicit Operations(Brick& brick) : brick_(brick) {}

  std::int16_t readValue(std::int16_t kind, std::int16_t number);
  std::int16_t closeTaskBlock();
  bool runTask(std::int16_t task);
  bool switchOn(std::u16string_view outputs);
  bool switchOff(std::u16string_view outputs);
  bool setDirectionA(std::u16string_view outputs);  // forward
  bool setDirectionB(std::u16string_view outputs);  // reverse
  bool openLink();
  bool closeLink();
  bool setVariable(std::int16_t index, std::int16_t kind, std::int16_t number);
  bool addToVariable(std::int16_t index, std::int16_t kind, std::int16_t number);
  bool probeLink() const { return brick_.answers(); }
  bool openTaskBlock(std::int16_t task);
  bool setupSensor(std::int16_t sensor, std::int16_t code);
  bool setupSensorMode(std::int16_t sensor, std::int16_t code, std::int16_t parameter);
  bool selectProgram(std::int16_t program);
  bool openElseBranch();
  bool closeIfBlock();
  bool closeRepeatBlock();
  bool closeWhileBlock();
  bool openIfBlock(std::int16_t kind1, std::int16_t number1, std::int16_t relation,
                   std::int16_t kind2, std::int16_t number2);
  bool openWhileBlock(std::int16_t kind1, std::int16_t number1, std::int16_t relation,
                      std::int16_t kind2, std::int16_t number2);
  bool delay(std::int16_t kind, std::int16_t number);
  bool openRepeatBlock(std::int16_t kind, std::int16_t number);

  bool recording() const { return recorder_.recording(); }
  // An abandoned download (a call failed while a task block was open) is dropped, so that the
  // next OpenTaskBlock starts afresh.
  void abandonRecording() { recorder_.abandon(); }

 private:
  void requireAnswer() const;
  void requireRecording(std::string_view operation) const;
  void refuseWhileRecording(std::string_view operation) const;
  bool command(const Instruction& command);

  Brick& brick_;
  Recorder recorder_;
};

}  // namespace kel::sim

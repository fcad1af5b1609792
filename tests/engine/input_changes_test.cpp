// An inputs file: what the panel writes of a person's hands is what a run without a window reads
// back, and a row that is wrong is named by its line with what is wrong with it.
#include "engine/input_changes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace kel::sim {
namespace {

using std::chrono::milliseconds;

TEST(InputChanges, WhatIsWrittenReadsBackAsItWas) {
  const std::vector<InputChange> changes{
      {milliseconds(0), InputSignal::touch, 0, 1},
      {milliseconds(0), InputSignal::light, 1, 0},
      {milliseconds(1500), InputSignal::touch, 0, 0},
      {milliseconds(1500), InputSignal::raw, 2, 1023},
      {milliseconds(3600000), InputSignal::light, 2, 100},
  };
  const std::string text = inputChangesCsv(changes);
  EXPECT_EQ(text,
            "time_ms,signal,value\n0,touch 1,1\n0,light 2,0\n1500,touch 1,0\n1500,raw 3,1023\n"
            "3600000,light 3,100\n");
  EXPECT_EQ(readInputChangesCsv(text), changes);
  EXPECT_EQ(inputChangesCsv({}), "time_ms,signal,value\n");
  EXPECT_TRUE(readInputChangesCsv(inputChangesCsv({})).empty());
}

// As a person writes one by hand: no header, CRLF, blank lines, spaces, words in any case.
TEST(InputChanges, AHandWrittenFileReadsAsTheWrittenOne) {
  EXPECT_EQ(readInputChangesCsv("\r\n 100 , Touch 1 , 1 \r\n\r\n250,LIGHT  2,40\r\n"),
            (std::vector<InputChange>{{milliseconds(100), InputSignal::touch, 0, 1},
                                      {milliseconds(250), InputSignal::light, 1, 40}}));
  EXPECT_EQ(readInputChangesCsv("TIME_MS,Signal,Value\n5,raw 1,7"),
            (std::vector<InputChange>{{milliseconds(5), InputSignal::raw, 0, 7}}));
}

TEST(InputChanges, AWrongRowIsNamedByItsLine) {
  const struct {
    std::string text;
    int line;
    std::string message;
  } cases[] = {
      {"time_ms,signal,value\n100,touch 1\n", 2,
       "expected three fields, time_ms,signal,value, but found 2 in \"100,touch 1\""},
      {"100,touch 1,1,0\n", 1,
       "expected three fields, time_ms,signal,value, but found 4 in \"100,touch 1,1,0\""},
      {"100,push 1,1\n", 1,
       "unknown signal \"push 1\": the signals are touch N, light N and raw N, for the inputs "
       "N = 1 to 3"},
      {"100,touch,1\n", 1,
       "unknown signal \"touch\": the signals are touch N, light N and raw N, for the inputs N = "
       "1 to 3"},
      {"100,touch 4,1\n", 1, "input 4 does not exist: inputs are 1 to 3"},
      {"100,light 0,1\n", 1, "input 0 does not exist: inputs are 1 to 3"},
      {"100,touch 1,2\n", 1, "the value of touch 1 is 1 (pressed) or 0 (let go), not \"2\""},
      {"100,light 1,101\n", 1, "the value of light 1 is a percent from 0 to 100, not \"101\""},
      {"100,light 1,-1\n", 1, "the value of light 1 is a percent from 0 to 100, not \"-1\""},
      {"100,raw 1,1024\n", 1, "the value of raw 1 is a level from 0 to 1023, not \"1024\""},
      {"100,touch 1,on\n", 1, "the value of touch 1 is 1 (pressed) or 0 (let go), not \"on\""},
      {"1.5,touch 1,1\n", 1, "the time is a whole number of milliseconds from 0 on, not \"1.5\""},
      {"-5,touch 1,1\n", 1, "the time is a whole number of milliseconds from 0 on, not \"-5\""},
      {"99999999999999999999,touch 1,1\n", 1,
       "the time is a whole number of milliseconds from 0 on, not \"99999999999999999999\""},
      {"\n500,touch 1,1\n\n400,touch 1,0\n", 4,
       "the time 400 comes before the row above's, 500: rows go in the order of time"},
      {"0,touch 1," + std::string(100, 'x') + "\n", 1,
       "the value of touch 1 is 1 (pressed) or 0 (let go), not \"" + std::string(40, 'x') +
           "...\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      readInputChangesCsv(c.text);
      ADD_FAILURE() << "read";
    } catch (const InputsFileError& error) {
      EXPECT_EQ(error.line(), c.line);
      EXPECT_EQ(std::string(error.what()), c.message);
    }
  }
}

TEST(InputChanges, AChangeActsOnTheBrickAsAHandDoes) {
  Brick brick;
  applyInputChange(brick, {milliseconds(0), InputSignal::touch, 0, 1});
  EXPECT_TRUE(brick.state().input(0).pressed());
  applyInputChange(brick, {milliseconds(0), InputSignal::touch, 0, 0});
  EXPECT_FALSE(brick.state().input(0).pressed());
  applyInputChange(brick, {milliseconds(0), InputSignal::light, 1, 75});
  EXPECT_EQ(brick.state().input(1).lightLevel(), 75);
  applyInputChange(brick, {milliseconds(0), InputSignal::raw, 2, 300});
  EXPECT_EQ(brick.inputValue(2), 300);
}

}  // namespace
}  // namespace kel::sim

#include "language/reference.h"

#include "platform/text/translate.h"

namespace kel::language {

namespace {

using text::marked;

constexpr CommandForm kOn[] = {
    {"on OUTPUTS", marked("switches the outputs on, in the direction each has")},
};
constexpr CommandForm kOff[] = {
    {"off OUTPUTS", marked("switches the outputs off; each keeps its direction")},
};
constexpr CommandForm kForward[] = {
    {"forward OUTPUTS", marked("makes the outputs turn forward, now or when they are next on")},
};
constexpr CommandForm kReverse[] = {
    {"reverse OUTPUTS", marked("makes the outputs turn in reverse, now or when they are next on")},
};
constexpr CommandForm kWait[] = {
    {"wait SECONDS s", marked("waits that long: a number with at most two decimals, up to 327.67")},
    {"wait VALUE / 100 s", marked("waits as many hundredths of a second as the value is")},
};
constexpr CommandForm kVar[] = {
    {"var N = VALUE", marked("sets variable N (0 to 31) to the value")},
    {"var N += VALUE", marked("adds the value to variable N; a negative number takes away")},
};
constexpr CommandForm kInput[] = {
    {"input N is touch", marked("input N (1 to 3) has a touch sensor: it reads 1 when pressed")},
    {"input N is light", marked("input N has a light sensor: it reads 0 to 100 percent")},
    {"input N is none", marked("input N has no sensor")},
    {"input N mode raw", marked("input N reads its raw value, 0 to 1023")},
    {"input N mode boolean", marked("input N reads 1 or 0")},
    {"input N mode transition count", marked("input N counts every change of its value")},
    {"input N mode pulse count", marked("input N counts each change from 0 to 1")},
    {"input N mode percent", marked("input N reads 0 to 100 percent")},
    {"input N mode MODE, slope S",
     marked("the mode with slope S (0 to 31), as a real sensor uses it")},
};
constexpr CommandForm kRepeat[] = {
    {"repeat N times", marked("does the indented lines N times (\"repeat 1 time\" once)")},
    {"repeat VALUE times",
     marked("does the indented lines as many times as the value is when it starts")},
};
constexpr CommandForm kWhile[] = {
    {"while VALUE RELATION VALUE",
     marked("does the indented lines again and again while the condition "
            "holds")},
};
constexpr CommandForm kIf[] = {
    {"if VALUE RELATION VALUE", marked("does the indented lines only when the condition holds")},
};
constexpr CommandForm kElse[] = {
    {"else",
     marked("under an if, as deep as it: does its indented lines when the if's condition does "
            "not hold")},
};
constexpr CommandForm kNothing[] = {
    {"nothing", marked("a block's only line when it should do nothing; it sends no call")},
};
constexpr CommandForm kProgram[] = {
    {"program N",
     marked("the first line: the tasks go into program slot N (0 to 4; 3 without it)")},
};
constexpr CommandForm kTask[] = {
    {"task N", marked("the lines indented under it are task N (0 to 9); without it, task 0")},
};
constexpr CommandForm kComment[] = {
    {"# WORDS", marked("a comment to the end of the line, for the reader: it sends nothing")},
};

constexpr CommandReference kReference[] = {
    {"on", marked("Switches outputs on."), kOn, "on A C\n"},
    {"off", marked("Switches outputs off."), kOff, "off A\n"},
    {"forward", marked("Sets the direction of outputs to forward."), kForward, "forward A B C\n"},
    {"reverse", marked("Sets the direction of outputs to reverse."), kReverse, "reverse B\n"},
    {"wait", marked("Waits before the next line."), kWait, "on A\nwait 1.5 s\noff A\n"},
    {"var", marked("Sets a variable or adds to it."), kVar, "var 3 = 1\nvar 3 += 1\n"},
    {"input", marked("Says what is plugged into an input and how it reads."), kInput,
     "input 1 is touch\ninput 2 is light\ninput 2 mode percent, slope 30\n"},
    {"repeat", marked("Does the lines indented under it a number of times."), kRepeat,
     "repeat 5 times\n  on A\n  wait 0.5 s\n  off A\n  wait 0.5 s\n"},
    {"while", marked("Does the lines indented under it as long as a condition holds."), kWhile,
     "var 1 = 0\nwhile var 1 < 3\n  on B\n  wait 1 s\n  off B\n  var 1 += 1\n"},
    {"if", marked("Does the lines indented under it only when a condition holds."), kIf,
     "input 1 is touch\nif input 1 = 1\n  on A\nelse\n  off A\n"},
    {"else", marked("What an if does when its condition does not hold."), kElse,
     "input 1 is touch\nif input 1 = 1\n  on A\nelse\n  on C\n"},
    {"nothing", marked("A block that does nothing on purpose."), kNothing,
     "input 1 is touch\nwhile input 1 = 0\n  nothing\non A\n"},
    {"program", marked("Names the program slot the tasks go into."), kProgram,
     "program 2\ntask 0\n  on A\n"},
    {"task", marked("Starts a task: the brick runs each task on its own."), kTask,
     "task 0\n  on A\ntask 1\n  on B\n"},
    {"#", marked("A comment."), kComment, "# blink output A\non A\n"},
};

constexpr ReferenceTerm kTerms[] = {
    {"OUTPUTS", marked("the outputs by letter, A, B and C in any order, or none")},
    {"VALUE",
     marked("a number from -32768 to 32767, \"var N\" (the variable's value) or \"input N\" "
            "(what the input reads)")},
    {"RELATION", marked("> greater than, < less than, = equal to, != not equal to")},
    {"MODE", marked("raw, boolean, transition count, pulse count or percent")},
    {marked("indentation"),
     marked("the lines under a block heading are indented deeper than it, all as deep, "
            "with spaces or with tabs but not both")},
};

}  // namespace

std::span<const CommandReference> languageReference() {
  return kReference;
}

std::span<const ReferenceTerm> referenceTerms() {
  return kTerms;
}

}  // namespace kel::language

#include "language/statement.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <limits>
#include <string>

#include "language/advice.h"
#include "language/brick_codes.h"
#include "language/line_tokens.h"
#include "language/suggestion.h"
#include "language/words.h"

namespace kel::language {

namespace {

using brick_interface::Op;

using advice::Value;
using tokens::Fault;
using tokens::quoted;
using tokens::sameWord;
using tokens::Token;

constexpr std::array<std::string_view, 2> kInputVerbs{"is", "mode"};

// "Task 0 ended at 10.000 s and left output B on.": what the panel notes above a program.
bool isTaskEndNote(std::string_view code) {
  std::string_view words[4];
  for (std::string_view& word : words) {
    const std::size_t end = std::min(code.find(' '), code.size());
    word = code.substr(0, end);
    code.remove_prefix(std::min(end + 1, code.size()));
  }
  return sameWord(words[0], "task") && !words[1].empty() &&
         words[1].find_first_not_of("0123456789") == std::string_view::npos &&
         sameWord(words[2], "ended") && sameWord(words[3], "at");
}

class LineReader {
 public:
  LineReader(std::string_view code, int line, int column)
      : tokens_(tokens::split(code, column)), line_(line) {}

  // What the brick will do otherwise than the line seems to ask; kept only when the line reads.
  std::vector<Diagnostic>& warnings() { return warnings_; }

  Statement statement() {
    const Token& first = next();
    if (first.kind != Token::Kind::word) {
      throw Fault{first.column, "expected a command but found " + describe(first)};
    }
    Statement s = command(first);
    const Token& rest = peek();
    if (rest.kind != Token::Kind::end) {
      throw Fault{rest.column, "unexpected " + describe(rest) + " after the command"};
    }
    return s;
  }

 private:
  const Token& peek() const { return tokens_[at_]; }
  const Token& next() {
    const Token& token = tokens_[at_];
    if (at_ + 1 < tokens_.size()) ++at_;
    return token;
  }
  bool peekWord(std::string_view word) const {
    return peek().kind == Token::Kind::word && sameWord(peek().text, word);
  }

  static std::string describe(const Token& token) {
    return token.kind == Token::Kind::end ? "the end of the line" : quoted(token.text);
  }

  [[noreturn]] void expected(std::string_view what, std::string_view instead = {}) const {
    throw Fault{peek().column, "expected " + std::string(what) + " but found " + describe(peek()) +
                                   std::string(instead)};
  }

  void warn(int column, std::string message) {
    warnings_.push_back({{line_, column}, std::move(message), Severity::warning});
  }

  // The line's text from token `first` to token `last`, as it was typed.
  std::string_view between(std::size_t first, std::size_t last) const {
    const std::string_view a = tokens_[first].text;
    const std::string_view b = tokens_[last].text;
    return {a.data(), static_cast<std::size_t>(b.data() + b.size() - a.data())};
  }
  // The rest of the line from the token after the current one.
  std::string_view restAfterNext() const {
    const std::size_t from = at_ + 1;
    if (from + 1 >= tokens_.size()) return {};
    return between(from, tokens_.size() - 2);
  }

  void expectWord(std::string_view word, std::string_view instead = {}) {
    if (!peekWord(word)) expected(quoted(word), instead);
    next();
  }

  Call call(Op op, std::vector<Argument> args = {}) const { return {op, std::move(args), line_}; }

  // A command that fills one place of the task.
  static Statement single(Call call) {
    Statement s;
    s.calls.push_back(std::move(call));
    s.places = 1;
    return s;
  }
  static Statement block(Call open, Call close, std::size_t places, Statement::Kind kind) {
    Statement s;
    s.kind = kind;
    s.calls.push_back(std::move(open));
    s.closing = std::move(close);
    s.places = places;
    return s;
  }

  // A whole number the control can take: 16 bits, signed.
  std::int16_t number(std::string_view what) {
    if (peek().kind != Token::Kind::number) expected(what);
    const Token& token = next();
    if (token.text.find('.') != std::string_view::npos) {
      throw Fault{token.column, "expected a whole number but found " + quoted(token.text)};
    }
    return tokens::int16Of(token);
  }

  // A number from `low` to `high` naming one of the brick's things.
  std::int16_t index(std::string_view thing, int low, int high) {
    const int column = peek().column;
    const std::int16_t value = number("a " + std::string(thing) + " number");
    if (value < low || value > high) {
      throw Fault{column, std::string(thing) + " " + std::to_string(value) +
                              " does not exist: " + std::string(thing) + "s are numbered " +
                              std::to_string(low) + " to " + std::to_string(high)};
    }
    return value;
  }

  std::int16_t variableIndex() { return index("variable", 0, codes::kVariableCount - 1); }
  std::int16_t sensorIndex() {
    return static_cast<std::int16_t>(index("input", 1, codes::kInputCount) - 1);
  }

  // An operand pair: a number, "var N" or "input N".
  Value operand() {
    const std::size_t first = at_;
    Value value;
    if (peek().kind == Token::Kind::number) {
      value = {codes::kConstant, number("a number"), {}};
    } else if (peekWord("var")) {
      next();
      value = {codes::kVariable, variableIndex(), {}};
    } else if (peekWord("input")) {
      next();
      value = {codes::kSensor, sensorIndex(), {}};
    } else {
      expected("a number, \"var N\" or \"input N\"");
    }
    value.text = between(first, at_ - 1);
    return value;
  }

  std::int16_t relation() {
    const Token& token = peek();
    if (token.kind == Token::Kind::symbol) {
      for (const codes::Named& r : codes::kRelations) {
        if (token.text == r.name) {
          next();
          return r.code;
        }
      }
      std::string hint;
      if (token.text == "==") hint = " (did you mean \"=\"?)";
      if (token.text == "<>") hint = " (did you mean \"!=\"?)";
      throw Fault{token.column, "unknown relation " + quoted(token.text) + hint +
                                    ": the brick compares with >, <, = and !="};
    }
    expected("a relation (>, <, = or !=)");
  }

  static bool orEqual(std::string_view sign) {
    return sign == ">=" || sign == "<=" || sign == "=>" || sign == "=<";
  }

  std::vector<Argument> condition(std::string_view command) {
    const Value left = operand();
    if (const Token& sign = peek(); sign.kind == Token::Kind::symbol && orEqual(sign.text)) {
      next();
      const Value right = operand();
      throw Fault{sign.column, advice::orEqual(command, left, sign.text, right)};
    }
    const std::int16_t rel = relation();
    const Value right = operand();
    if (peekWord("and") || peekWord("or")) {
      throw Fault{peek().column, advice::joinedCondition(command, peek().text, restAfterNext())};
    }
    return {left.kind, left.number, rel, right.kind, right.number};
  }

  // "A B C", "A C", "none": the output list the control takes, its digits in order.
  std::string outputs(std::string_view command) {
    if (peek().kind == Token::Kind::end) {
      expected("the outputs for \"" + std::string(command) + "\" (A, B, C or none)");
    }
    if (peekWord("none")) {
      next();
      return {};
    }
    bool named[codes::kOutputCount] = {};
    while (peek().kind != Token::Kind::end) {
      const Token& token = peek();
      const bool letter = token.kind == Token::Kind::word && token.text.size() == 1;
      const int output =
          letter ? std::toupper(static_cast<unsigned char>(token.text[0])) - 'A' : -1;
      if (output < 0 || output >= codes::kOutputCount) {
        if (sameWord(token.text, "none")) {
          throw Fault{token.column, "\"none\" stands alone: it names no output"};
        }
        throw Fault{token.column,
                    "unknown output " + quoted(token.text) + ": the outputs are A, B and C"};
      }
      if (named[output]) {
        throw Fault{token.column, "output " + quoted(token.text) + " is named twice"};
      }
      named[output] = true;
      next();
    }
    std::string list;
    for (int i = 0; i < codes::kOutputCount; ++i) {
      if (named[i]) list += static_cast<char>('0' + i);
    }
    return list;
  }

  Statement outputCommand(Op op, std::string_view command) {
    return single(call(op, {outputs(command)}));
  }

  // "wait 0.50 s" in seconds with at most two decimals, or "wait var 4 / 100 s".
  Statement wait() {
    const Token& first = peek();
    if (first.kind == Token::Kind::number && !tokens_[at_ + 1].text.starts_with("/")) {
      next();
      const Token& comma = peek();
      const Token& fraction = tokens_[std::min(at_ + 1, tokens_.size() - 1)];
      // "1,5 s", as many languages write a second and a half.
      if (comma.text == "," && fraction.kind == Token::Kind::number &&
          comma.column == first.column + static_cast<int>(first.text.size()) &&
          fraction.column == comma.column + 1) {
        throw Fault{first.column, advice::decimalPoint(first.text, fraction.text)};
      }
      const std::int16_t hundredths = tokens::hundredthsOf(first);
      expectWord("s", advice::waitUnit(first.text));
      if (hundredths < 0) warn(first.column, advice::waitBackInTime(first.text));
      return single(call(Op::Delay, {codes::kConstant, hundredths}));
    }
    const Value value = operand();
    if (peek().text != "/") expected("\"/ 100 s\" (a wait by a value counts hundredths)");
    next();
    if (peek().text != "100") expected("\"100\" (a wait by a value counts hundredths)");
    next();
    expectWord("s");
    return single(call(Op::Delay, {value.kind, value.number}));
  }

  Statement variable() {
    const std::size_t word = at_ - 1;  // "var"
    const std::int16_t index = variableIndex();
    const std::string_view target = between(word, at_ - 1);
    const Token& sign = peek();
    if (sign.text != "=" && sign.text != "+=") expected("\"=\" or \"+=\"");
    next();
    const Value value = operand();
    // "var 1 = var 2 + 3": the brick sets or adds one value a line.
    const Token& joint = peek();
    if (joint.text == "+" || joint.text == "-" ||
        (joint.kind == Token::Kind::number && joint.text.starts_with('-'))) {
      const bool apart = joint.kind == Token::Kind::symbol;  // "+ 3", not "-3"
      if (apart) next();
      const Value second = operand();
      throw Fault{joint.column,
                  advice::oneValueALine(target, index, sign.text, value,
                                        apart ? joint.text : std::string_view(), second.text,
                                        second.kind == codes::kConstant)};
    }
    const bool set = sign.text == "=";
    Statement s =
        single(call(set ? Op::SetVariable : Op::AddToVariable, {index, value.kind, value.number}));
    s.variableValue = set && value.kind == codes::kConstant;
    return s;
  }

  template <std::size_t N>
  std::int16_t named(const std::array<codes::Named, N>& table, std::string_view what) {
    const Token& token = peek();
    if (token.kind != Token::Kind::word) expected(std::string("a ") + std::string(what));
    std::array<std::string_view, N> names;
    for (std::size_t i = 0; i < N; ++i) names[i] = table[i].name;
    for (const codes::Named& entry : table) {
      const std::size_t space = entry.name.find(' ');
      if (space == std::string_view::npos) {
        if (sameWord(token.text, entry.name)) {
          next();
          return entry.code;
        }
      } else if (sameWord(token.text, entry.name.substr(0, space))) {
        next();
        expectWord(entry.name.substr(space + 1));
        return entry.code;
      }
    }
    throw Fault{token.column, "unknown " + std::string(what) + " " + quoted(token.text) +
                                  didYouMean(token.text, names)};
  }

  Statement input() {
    const std::int16_t sensor = sensorIndex();
    const Token& verb = peek();
    if (peekWord("is")) {
      next();
      const std::int16_t kind = named(codes::kSensorKinds, "sensor kind");
      return single(call(Op::SetupSensor, {sensor, kind}));
    }
    if (peekWord("mode")) {
      next();
      const std::int16_t mode = named(codes::kSensorModes, "sensor mode");
      std::int16_t slope = 0;
      if (peek().text == ",") {
        next();
        expectWord("slope");
        const int column = peek().column;
        slope = number("a slope");
        if (slope < 0 || slope > codes::kSlopeMax) {
          throw Fault{column, "slope " + std::to_string(slope) + " is out of range 0 to " +
                                  std::to_string(codes::kSlopeMax)};
        }
      }
      return single(call(Op::SetupSensorMode, {sensor, mode, slope}));
    }
    if (verb.kind == Token::Kind::word) {
      throw Fault{verb.column, "expected \"is\" or \"mode\" but found " + quoted(verb.text) +
                                   didYouMean(verb.text, kInputVerbs)};
    }
    expected("\"is\" or \"mode\"");
  }

  Statement repeat() {
    const int column = peek().column;
    const Value count = operand();
    if (!peekWord("times") && !peekWord("time")) expected("\"times\"");
    next();
    if (count.kind == codes::kConstant && count.number <= 0) {
      warn(column, advice::neverRepeated(count.number));
    }
    return block(call(Op::OpenRepeatBlock, {count.kind, count.number}), call(Op::CloseRepeatBlock),
                 3, Statement::Kind::block);
  }

  Statement heading(Statement::Kind kind, std::string_view thing, int count) {
    const std::int16_t slot = index(thing, 0, count - 1);
    // While a task runs the panel writes "Task 0 (running)".
    if (kind == Statement::Kind::taskHeading && peek().text == "(") {
      next();
      expectWord("running");
      if (peek().text != ")") expected("\")\"");
      next();
    }
    Statement s;
    s.kind = kind;
    s.number = slot;
    return s;
  }

  Statement command(const Token& word) {
    const std::string_view w = word.text;
    if (sameWord(w, "on")) return outputCommand(Op::SwitchOn, "on");
    if (sameWord(w, "off")) return outputCommand(Op::SwitchOff, "off");
    if (sameWord(w, "forward")) return outputCommand(Op::SetDirectionA, "forward");
    if (sameWord(w, "reverse")) return outputCommand(Op::SetDirectionB, "reverse");
    if (sameWord(w, "wait")) return wait();
    if (sameWord(w, "var")) return variable();
    if (sameWord(w, "input")) return input();
    if (sameWord(w, "repeat")) return repeat();
    if (sameWord(w, "while")) {
      return block(call(Op::OpenWhileBlock, condition("while")), call(Op::CloseWhileBlock), 2,
                   Statement::Kind::block);
    }
    if (sameWord(w, "if")) {
      return block(call(Op::OpenIfBlock, condition("if")), call(Op::CloseIfBlock), 1,
                   Statement::Kind::block);
    }
    // A block left empty on purpose holds "nothing": it sends no call and takes no place.
    if (sameWord(w, "nothing")) return {};
    if (sameWord(w, "else")) {
      Statement s = single(call(Op::OpenElseBranch));
      s.kind = Statement::Kind::elseBranch;
      return s;
    }
    if (sameWord(w, "program")) {
      return heading(Statement::Kind::programHeading, "program", codes::kProgramCount);
    }
    if (sameWord(w, "task")) {
      return heading(Statement::Kind::taskHeading, "task", codes::kTaskCount);
    }
    throw Fault{word.column, "unknown command " + quoted(w) + didYouMean(w, words::kCommands)};
  }

  std::vector<Token> tokens_;
  std::size_t at_ = 0;
  int line_;
  std::vector<Diagnostic> warnings_;
};

}  // namespace

std::optional<Statement> parseStatement(std::string_view code, int line, int column,
                                        std::vector<Diagnostic>& diagnostics) {
  if (isTaskEndNote(code)) {
    Statement note;
    note.kind = Statement::Kind::note;
    return note;
  }
  // The panel's heading of a program without tasks: the heading, and nothing to download.
  constexpr std::string_view kNoTask = ": no task downloaded.";
  if (code.ends_with(kNoTask) && code.size() > 8 && sameWord(code.substr(0, 8), "program ")) {
    code.remove_suffix(kNoTask.size());
  }
  try {
    LineReader reader(code, line, column);
    Statement statement = reader.statement();
    for (Diagnostic& warning : reader.warnings()) diagnostics.push_back(std::move(warning));
    return statement;
  } catch (const Fault& fault) {
    diagnostics.push_back({{line, fault.column}, fault.message});
    return std::nullopt;
  }
}

}  // namespace kel::language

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
#include "platform/text/translate.h"
#include "platform/text/word_list.h"

namespace kel::language {

namespace {

using brick_interface::Op;

using advice::Value;
using text::format;
using text::tr;
using tokens::Fault;
using tokens::quoted;
using tokens::sameWord;
using tokens::Token;

// The things a line names by number, each with its own words (their grammar differs).
enum class Numbered : std::uint8_t { variable, input, program, task };

std::string_view numberOf(Numbered thing) {
  switch (thing) {
    case Numbered::variable:
      return tr("a variable number");
    case Numbered::input:
      return tr("an input number");
    case Numbered::program:
      return tr("a program number");
    case Numbered::task:
      break;
  }
  return tr("a task number");
}

std::string noSuch(Numbered thing, int value, int low, int high) {
  switch (thing) {
    case Numbered::variable:
      return format(tr("variable %1$s does not exist: variables are numbered %2$s to %3$s"), value,
                    low, high);
    case Numbered::input:
      return format(tr("input %1$s does not exist: inputs are numbered %2$s to %3$s"), value, low,
                    high);
    case Numbered::program:
      return format(tr("program %1$s does not exist: programs are numbered %2$s to %3$s"), value,
                    low, high);
    case Numbered::task:
      break;
  }
  return format(tr("task %1$s does not exist: tasks are numbered %2$s to %3$s"), value, low, high);
}

// Words of the language, quoted and listed as alternatives: "\"is\" or \"mode\"".
std::string eitherWord(std::string_view a, std::string_view b) {
  const std::string words[] = {quoted(a), quoted(b)};
  return text::orList(words);
}

constexpr std::array<std::string_view, 2> kInputVerbs{"is", "mode"};

// "Task 0 ended at 10.000 s and left output B on.": what the panel notes above a program.
bool isTaskEndNote(std::string_view code) {
  // The line is cut at single spaces, so two spaces in a row give an empty word and the line is no
  // note. Both cuts are clamped to the size, and a line of fewer than four words leaves the rest
  // empty.
  std::string_view words[4];
  for (std::string_view& word : words) {
    const std::size_t end = std::min(code.find(' '), code.size());
    word = code.substr(0, end);
    code.remove_prefix(std::min(end + 1, code.size()));
  }
  // The test for an empty word is needed because a search for a non-digit in nothing also returns
  // npos.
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

  // The whole of the code as a condition on its own.
  std::vector<Argument> conditionAlone() {
    std::vector<Argument> args = condition("");
    const Token& rest = peek();
    if (rest.kind != Token::Kind::end) {
      throw Fault{rest.column, format(tr("unexpected %1$s after the condition"), describe(rest))};
    }
    return args;
  }

  Statement statement() {
    const Token& first = next();
    if (first.kind != Token::Kind::word) {
      throw Fault{first.column, expectedText(tr("a command"), first)};
    }
    Statement s = command(first);
    const Token& rest = peek();
    if (rest.kind != Token::Kind::end) {
      throw Fault{rest.column, format(tr("unexpected %1$s after the command"), describe(rest))};
    }
    return s;
  }

 private:
  const Token& peek() const { return tokens_[at_]; }
  // The cursor stays on the last token instead of running past it, so peek() has a token to return
  // at the end of the line. References handed out stay valid because the list is not changed after
  // construction.
  const Token& next() {
    const Token& token = tokens_[at_];
    if (at_ + 1 < tokens_.size()) ++at_;
    return token;
  }
  bool peekWord(std::string_view word) const {
    return peek().kind == Token::Kind::word && sameWord(peek().text, word);
  }

  static std::string describe(const Token& token) {
    return token.kind == Token::Kind::end ? std::string(tr("the end of the line"))
                                          : quoted(token.text);
  }

  // "expected a number but found \"x\"", and what to write instead where that is plain.
  static std::string expectedText(std::string_view what, const Token& found,
                                  std::string_view advice = {}) {
    if (advice.empty()) return format(tr("expected %1$s but found %2$s"), what, describe(found));
    // TRANSLATORS: %3$s says what to write instead ("write \"wait 2 s\"").
    return format(tr("expected %1$s but found %2$s: %3$s"), what, describe(found), advice);
  }

  [[noreturn]] void expected(std::string_view what, std::string_view advice = {}) const {
    throw Fault{peek().column, expectedText(what, peek(), advice)};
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

  void expectWord(std::string_view word, std::string_view advice = {}) {
    if (!peekWord(word)) expected(quoted(word), advice);
    next();
  }

  // Stamps the line number on the call, so the opening and the closing call of a block both carry
  // the line that opens it.
  Call call(Op op, std::vector<Argument> args = {}) const { return {op, std::move(args), line_}; }

  // A command that fills one place of the task.
  static Statement single(Call call) {
    Statement s;
    s.calls.push_back(std::move(call));
    s.places = 1;
    return s;
  }
  // The closing call is kept apart from the calls sent where the line stands, while places already
  // counts it. The lines inside the block bring their own places.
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
      throw Fault{token.column, expectedText(tr("a whole number"), token)};
    }
    return tokens::int16Of(token);
  }

  // A number from `low` to `high` naming one of the brick's things.
  std::int16_t index(Numbered thing, int low, int high) {
    const int column = peek().column;
    const std::int16_t value = number(numberOf(thing));
    if (value < low || value > high) throw Fault{column, noSuch(thing, value, low, high)};
    return value;
  }

  std::int16_t variableIndex() { return index(Numbered::variable, 0, codes::kVariableCount - 1); }
  std::int16_t sensorIndex() {
    return static_cast<std::int16_t>(index(Numbered::input, 1, codes::kInputCount) - 1);
  }

  // An operand pair: a number, "var N" or "input N".
  Value operand() {
    const std::size_t first = at_;
    Value value;
    if (peek().kind == Token::Kind::number) {
      value = {codes::kConstant, number(tr("a number")), {}};
    } else if (peekWord("var")) {
      next();
      value = {codes::kVariable, variableIndex(), {}};
    } else if (peekWord("input")) {
      next();
      value = {codes::kSensor, sensorIndex(), {}};
    } else {
      expected(tr("a number, \"var N\" or \"input N\""));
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
      std::string_view meant;
      if (token.text == "==") meant = "=";
      if (token.text == "<>") meant = "!=";
      throw Fault{token.column, advice::unknownRelation(token.text, meant)};
    }
    expected(tr("a relation (>, <, = or !=)"));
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
      expected(format(tr("the outputs for %1$s (A, B, C or none)"), quoted(command)));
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
          throw Fault{token.column, std::string(tr("\"none\" stands alone: it names no output"))};
        }
        throw Fault{token.column, format(tr("unknown output %1$s: the outputs are A, B and C"),
                                         quoted(token.text))};
      }
      if (named[output]) {
        throw Fault{token.column, format(tr("output %1$s is named twice"), quoted(token.text))};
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

  // The command word is used only in the message for missing outputs.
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
    if (peek().text != "/") expected(tr("\"/ 100 s\" (a wait by a value counts hundredths)"));
    next();
    if (peek().text != "100") expected(tr("\"100\" (a wait by a value counts hundredths)"));
    next();
    expectWord("s");
    return single(call(Op::Delay, {value.kind, value.number}));
  }

  Statement variable() {
    const std::size_t word = at_ - 1;  // "var"
    const std::int16_t index = variableIndex();
    const std::string_view target = between(word, at_ - 1);
    const Token& sign = peek();
    if (sign.text != "=" && sign.text != "+=") expected(eitherWord("=", "+="));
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

  // A word of `table`; `what` names its kind ("a sensor kind"), `unknown` is the sentence for a
  // word that is none of them ("unknown sensor kind %1$s").
  template <std::size_t N>
  std::int16_t named(const std::array<codes::Named, N>& table, std::string_view what,
                     std::string_view unknown) {
    const Token& token = peek();
    if (token.kind != Token::Kind::word) expected(what);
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
    throw Fault{token.column, format(unknown, quoted(token.text)) + didYouMean(token.text, names)};
  }

  Statement input() {
    const std::int16_t sensor = sensorIndex();
    const Token& verb = peek();
    if (peekWord("is")) {
      next();
      const std::int16_t kind =
          named(codes::kSensorKinds, tr("a sensor kind"), tr("unknown sensor kind %1$s"));
      return single(call(Op::SetupSensor, {sensor, kind}));
    }
    if (peekWord("mode")) {
      next();
      const std::int16_t mode =
          named(codes::kSensorModes, tr("a sensor mode"), tr("unknown sensor mode %1$s"));
      std::int16_t slope = 0;
      if (peek().text == ",") {
        next();
        expectWord("slope");
        const int column = peek().column;
        slope = number(tr("a slope"));
        if (slope < 0 || slope > codes::kSlopeMax) {
          throw Fault{column,
                      format(tr("slope %1$s is out of range 0 to %2$s"), slope, codes::kSlopeMax)};
        }
      }
      return single(call(Op::SetupSensorMode, {sensor, mode, slope}));
    }
    if (verb.kind == Token::Kind::word) {
      throw Fault{verb.column, expectedText(eitherWord("is", "mode"), verb) +
                                   didYouMean(verb.text, kInputVerbs)};
    }
    expected(eitherWord("is", "mode"));
  }

  Statement repeat() {
    const int column = peek().column;
    const Value count = operand();
    if (!peekWord("times") && !peekWord("time")) expected(quoted("times"));
    next();
    if (count.kind == codes::kConstant && count.number <= 0) {
      warn(column, advice::neverRepeated(count.number));
    }
    return block(call(Op::OpenRepeatBlock, {count.kind, count.number}), call(Op::CloseRepeatBlock),
                 3, Statement::Kind::block);
  }

  Statement heading(Statement::Kind kind, Numbered thing, int count) {
    const std::int16_t slot = index(thing, 0, count - 1);
    // While a task runs the panel writes "Task 0 (running)".
    if (kind == Statement::Kind::taskHeading && peek().text == "(") {
      next();
      expectWord("running");
      if (peek().text != ")") expected(quoted(")"));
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
      return heading(Statement::Kind::programHeading, Numbered::program, codes::kProgramCount);
    }
    if (sameWord(w, "task")) {
      return heading(Statement::Kind::taskHeading, Numbered::task, codes::kTaskCount);
    }
    throw Fault{word.column,
                format(tr("unknown command %1$s"), quoted(w)) + didYouMean(w, words::kCommands)};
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

std::optional<std::array<std::int16_t, 5>> parseCondition(std::string_view text, int line,
                                                          int column,
                                                          std::vector<Diagnostic>& diagnostics) {
  try {
    LineReader reader(text, line, column);
    const std::vector<Argument> args = reader.conditionAlone();
    std::array<std::int16_t, 5> condition{};
    for (std::size_t i = 0; i < condition.size(); ++i) {
      condition[i] = std::get<std::int16_t>(args.at(i));
    }
    return condition;
  } catch (const Fault& fault) {
    diagnostics.push_back({{line, fault.column}, fault.message});
    return std::nullopt;
  }
}

}  // namespace kel::language

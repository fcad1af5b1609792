#include "language/compile.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>

#include "language/brick_codes.h"
#include "language/source_lines.h"
#include "language/statement.h"

namespace kel::language {

namespace {

using brick::spirit::Op;

// Past this many faults a text is most likely not a program at all; more would only bury the
// first ones.
constexpr std::size_t kMaxDiagnostics = 100;

// Turns the statements of a text into calls, following its blocks by indentation. It keeps the
// open blocks in a list, never on the call stack, so any depth of nesting costs only memory.
class Translator {
 public:
  explicit Translator(std::vector<Diagnostic>& diagnostics) : diagnostics_(diagnostics) {
    taskLines_.fill(0);
  }

  // One line that holds code, indented by `indent` characters.
  void place(const Statement& s, int indent, int line, int column);
  // A line whose code could not be read: it still takes part in the indentation, as a block
  // that may or may not have a body, so that one fault does not bring a row of others.
  void placeUnreadable(int indent, int line);
  void finish();

  Compiled result() &&;

 private:
  enum class Kind : std::uint8_t { top, task, block, elseBranch, unreadable };
  struct Frame {
    Kind kind = Kind::top;
    int openerIndent = -1;  // the indentation of the line that opened it
    int bodyIndent = 0;     // the indentation of the lines inside it
    std::optional<Call> closing;
    int line = 0;  // the line that opened it
  };

  void error(int line, int column, std::string message) {
    diagnostics_.push_back({{line, column}, std::move(message)});
  }
  Frame& top() { return frames_.back(); }
  // Ends the block `frame`: its closing call, and for a task its size check.
  void close(const Frame& frame);
  void emit(const Call& call) { calls_.push_back(call); }
  void openTask(int task, int indent, int line, bool named);
  // Settles the block the previous line opened, now that the next line shows whether it has a
  // body. Returns true when `s` (an else) went with it.
  bool settlePending(const Statement* s, int indent, int line);
  void placeElse(const Statement& s, int indent, int line, int column);
  void placeHeading(const Statement& s, int indent, int line, int column);

  std::vector<Diagnostic>& diagnostics_;
  std::vector<Call> calls_;
  std::vector<Frame> frames_{Frame{}};
  std::optional<Frame> pending_;  // a block opened by the line before, its body not yet seen
  std::optional<Frame> lastClosed_;
  int program_ = kDefaultProgram;
  int programLine_ = 0;
  int firstLine_ = 0;
  bool namedTaskSeen_ = false;
  std::vector<int> tasks_;
  std::array<int, codes::kTaskCount> taskLines_;
  int task_ = kDefaultTask;
  std::size_t places_ = 0;
};

void Translator::close(const Frame& frame) {
  if (frame.closing) emit(*frame.closing);
  if (frame.kind == Kind::task) {
    if (places_ > codes::kTaskCapacity) {
      error(frame.line, 1,
            "task " + std::to_string(task_) + " does not fit in the brick: it needs " +
                std::to_string(places_) + " places, a task holds " +
                std::to_string(codes::kTaskCapacity));
    }
    places_ = 0;
  }
  lastClosed_ = frame;
}

void Translator::openTask(int task, int indent, int line, bool named) {
  if (taskLines_[task] != 0) {
    error(line, 1,
          "task " + std::to_string(task) + " is described twice (first on line " +
              std::to_string(taskLines_[task]) + ")");
  }
  taskLines_[task] = line;
  tasks_.push_back(task);
  task_ = task;
  places_ = 0;
  const Call closing{Op::CloseTaskBlock, {}, line};
  emit({Op::OpenTaskBlock, {static_cast<std::int16_t>(task)}, line});
  if (named) {
    pending_ = Frame{Kind::task, indent, 0, closing, line};
  } else {
    frames_.push_back({Kind::task, indent, indent, closing, line});
  }
}

bool Translator::settlePending(const Statement* s, int indent, int line) {
  if (!pending_) return false;
  Frame opened = *std::exchange(pending_, std::nullopt);
  const bool heading = s && s->kind != Statement::Kind::command &&
                       s->kind != Statement::Kind::block && s->kind != Statement::Kind::elseBranch;
  if (indent > opened.openerIndent ||
      (opened.kind == Kind::task && indent == opened.openerIndent && !heading)) {
    // The task's commands may stand under its heading or level with it.
    opened.bodyIndent = indent;
    frames_.push_back(std::move(opened));
    return false;
  }
  if (s && s->kind == Statement::Kind::elseBranch && opened.kind == Kind::block && opened.closing &&
      opened.closing->op == Op::CloseIfBlock && indent == opened.openerIndent) {
    emit(s->calls.front());
    places_ += s->places;
    pending_ = Frame{Kind::elseBranch, indent, 0, opened.closing, line};
    return true;
  }
  close(opened);  // a block without a body
  return false;
}

void Translator::place(const Statement& s, int indent, int line, int column) {
  if (firstLine_ == 0) firstLine_ = line;
  if (settlePending(&s, indent, line)) return;
  bool dedented = false;
  while (indent < top().bodyIndent) {
    dedented = true;
    Frame frame = std::move(top());
    frames_.pop_back();
    if (s.kind == Statement::Kind::elseBranch && frame.kind == Kind::block && frame.closing &&
        frame.closing->op == Op::CloseIfBlock && frame.openerIndent == indent) {
      emit(s.calls.front());
      places_ += s.places;
      pending_ = Frame{Kind::elseBranch, indent, 0, frame.closing, line};
      return;
    }
    close(frame);
  }
  if (indent > top().bodyIndent) {
    error(line, 1,
          dedented ? "this indentation lines up with no block above it"
                   : "unexpected indentation: only the line after a block's first line "
                     "goes deeper");
  }
  switch (s.kind) {
    case Statement::Kind::elseBranch:
      return placeElse(s, indent, line, column);
    case Statement::Kind::programHeading:
    case Statement::Kind::taskHeading:
      return placeHeading(s, indent, line, column);
    case Statement::Kind::command:
    case Statement::Kind::block:
      break;
  }
  if (top().kind == Kind::top) {
    if (namedTaskSeen_) {
      // Below its tasks the panel lists the variables with their values, "var 3 = 11": what
      // they hold now, not a command. A text may carry them; they send nothing.
      if (s.variableValue) return;
      error(line, column, "this command stands outside every task: indent it under a task heading");
      return;
    }
    openTask(kDefaultTask, indent, line, false);
  }
  for (const Call& call : s.calls) emit(call);
  places_ += s.places;
  if (s.kind == Statement::Kind::block) pending_ = Frame{Kind::block, indent, 0, s.closing, line};
}

void Translator::placeElse(const Statement&, int indent, int line, int column) {
  if (lastClosed_ && lastClosed_->kind == Kind::unreadable && lastClosed_->openerIndent == indent) {
    // Most likely the else of an "if" that could not be read: that line has its error already.
    pending_ = Frame{Kind::elseBranch, indent, 0, std::nullopt, line};
    return;
  }
  if (lastClosed_ && lastClosed_->kind == Kind::elseBranch && lastClosed_->openerIndent == indent) {
    error(line, column,
          "this \"if\" has its \"else\" already (line " + std::to_string(lastClosed_->line) + ")");
  } else {
    error(line, column, "\"else\" without an \"if\" above it at the same indentation");
  }
}

void Translator::placeHeading(const Statement& s, int indent, int line, int column) {
  const bool program = s.kind == Statement::Kind::programHeading;
  const char* word = program ? "program" : "task";
  const bool inTaskOnly = top().kind == Kind::task && top().openerIndent == indent;
  if (top().kind != Kind::top && !inTaskOnly) {
    error(line, column,
          std::string("a ") + word +
              " heading cannot stand inside a block: write it at the start "
              "of the line");
    return;
  }
  if (program) {
    if (programLine_ != 0) {
      error(line, column,
            "the program is named twice (first on line " + std::to_string(programLine_) + ")");
    } else if (!tasks_.empty()) {
      error(line, column, "the program heading must come first, before every task and command");
    }
    programLine_ = line;
    program_ = s.number;
    return;
  }
  while (top().kind != Kind::top) {
    Frame frame = std::move(top());
    frames_.pop_back();
    close(frame);
  }
  namedTaskSeen_ = true;
  openTask(s.number, indent, line, true);
}

void Translator::placeUnreadable(int indent, int line) {
  if (firstLine_ == 0) firstLine_ = line;
  settlePending(nullptr, indent, line);
  while (indent < top().bodyIndent) {
    Frame frame = std::move(top());
    frames_.pop_back();
    close(frame);
  }
  pending_ = Frame{Kind::unreadable, indent, 0, std::nullopt, line};
}

void Translator::finish() {
  settlePending(nullptr, -1, 0);
  while (top().kind != Kind::top) {
    Frame frame = std::move(top());
    frames_.pop_back();
    close(frame);
  }
  if (tasks_.empty() && diagnostics_.empty()) {
    error(1, 1, "the text holds no command: write one, or a \"task\" heading");
  }
}

Compiled Translator::result() && {
  Compiled compiled;
  compiled.program = program_;
  compiled.tasks = std::move(tasks_);
  if (!compiled.tasks.empty()) compiled.firstTask = compiled.tasks.front();
  if (!diagnostics_.empty()) return compiled;
  const int startLine = programLine_ != 0 ? programLine_ : firstLine_;
  compiled.calls.reserve(calls_.size() + 2);
  compiled.calls.push_back({Op::OpenLink, {}, startLine});
  compiled.calls.push_back({Op::SelectProgram, {static_cast<std::int16_t>(program_)}, startLine});
  compiled.calls.insert(compiled.calls.end(), std::make_move_iterator(calls_.begin()),
                        std::make_move_iterator(calls_.end()));
  return compiled;
}

}  // namespace

Compiled compile(std::string_view text) {
  std::vector<Diagnostic> diagnostics;
  Translator translator(diagnostics);
  bool stopped = false;
  const bool isText = forEachSourceLine(text, diagnostics, [&](const SourceLine& line) {
    if (diagnostics.size() > kMaxDiagnostics) {
      stopped = true;
      return false;
    }
    if (!line.readable) {
      translator.placeUnreadable(line.indent, line.number);
      return true;
    }
    const std::optional<Statement> s =
        parseStatement(line.code, line.number, line.indent + 1, diagnostics);
    if (s) {
      translator.place(*s, line.indent, line.number, line.indent + 1);
    } else {
      translator.placeUnreadable(line.indent, line.number);
    }
    return true;
  });
  if (isText && !stopped) translator.finish();
  Compiled compiled = std::move(translator).result();
  // The size of a task is judged at its end, after the faults of its lines.
  std::stable_sort(diagnostics.begin(), diagnostics.end(), [](const auto& a, const auto& b) {
    return a.at.line != b.at.line ? a.at.line < b.at.line : a.at.column < b.at.column;
  });
  if (diagnostics.size() > kMaxDiagnostics) {
    // Where the first fault left out is, so that the list stays in the order of the text.
    const SourcePosition at = diagnostics[kMaxDiagnostics].at;
    diagnostics.resize(kMaxDiagnostics);
    diagnostics.push_back({at, "too many errors; stopping here"});
  }
  compiled.diagnostics = std::move(diagnostics);
  if (!compiled.ok()) compiled.calls.clear();
  return compiled;
}

std::vector<Call> callsOfLine(const Compiled& compiled, int line) {
  std::vector<Call> calls;
  for (const Call& call : compiled.calls) {
    if (call.line == line) calls.push_back(call);
  }
  return calls;
}

Compiled compileLine(std::string_view text) {
  Compiled compiled;
  std::optional<Statement> statement;
  // The indentation is the text's business, not the line's: it is left out, and the columns
  // still count from the line's start.
  text = text.substr(0, text.find('\n'));
  const std::size_t indent = std::min(text.find_first_not_of(" \t"), text.size());
  // Faults of the bytes themselves are found on the line without its indentation.
  bool shifted = false;
  const auto shift = [&] {
    for (Diagnostic& diagnostic : compiled.diagnostics) {
      diagnostic.at.column += static_cast<int>(indent);
    }
    shifted = true;
  };
  forEachSourceLine(text.substr(indent), compiled.diagnostics, [&](const SourceLine& line) {
    shift();
    if (line.readable) {
      statement = parseStatement(line.code, 1, static_cast<int>(indent) + 1, compiled.diagnostics);
    }
    return false;
  });
  if (!shifted) shift();
  if (!statement) return compiled;
  const Statement& s = *statement;
  if (s.kind == Statement::Kind::programHeading) {
    compiled.program = s.number;
    compiled.calls = {{Op::OpenLink, {}, 1},
                      {Op::SelectProgram, {static_cast<std::int16_t>(s.number)}, 1}};
  } else if (s.kind == Statement::Kind::taskHeading) {
    compiled.tasks = {s.number};
    compiled.firstTask = s.number;
    compiled.calls = {{Op::OpenTaskBlock, {static_cast<std::int16_t>(s.number)}, 1},
                      {Op::CloseTaskBlock, {}, 1}};
  } else {
    compiled.calls = s.calls;
    if (s.closing) compiled.calls.push_back(*s.closing);
  }
  return compiled;
}

}  // namespace kel::language

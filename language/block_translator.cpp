#include "language/block_translator.h"

#include <utility>
#include <variant>

#include "platform/text/translate.h"
#include "platform/text/word_list.h"

namespace kel::language {

namespace {

using brick_interface::Op;
using text::format;
using text::tr;

// What to do about a block heading with no line under it, in the words of its own heading.
std::string emptyBlockText(Op closing, int line) {
  switch (closing) {
    case Op::CloseRepeatBlock:
      return format(tr("the repeat on line %1$s holds no command: indent the lines it should "
                       "repeat under it"),
                    line);
    case Op::CloseWhileBlock:
      return format(tr("the while on line %1$s holds no command: indent the lines it should "
                       "repeat under it, or \"nothing\" to only wait"),
                    line);
    case Op::CloseIfBlock:
      return format(tr("the if on line %1$s holds no command: indent the lines for when its "
                       "condition holds under it, or \"nothing\""),
                    line);
    default:
      break;
  }
  return format(tr("the else on line %1$s holds no command: indent the lines for when the "
                   "condition fails under it, or leave the else out"),
                line);
}

std::string outsideEveryTask() {
  return std::string(tr("this command stands outside every task: indent it under a task heading"));
}

}  // namespace

void BlockTranslator::close(const Frame& frame) {
  if (frame.closing) emit(*frame.closing);
  if (frame.kind == Kind::task) {
    if (places_ > codes::kTaskCapacity) {
      error(frame.line, 1,
            format(tr("task %1$s does not fit in the brick: it needs %2$s places, a task holds "
                      "%3$s"),
                   task_, places_, codes::kTaskCapacity));
    }
    places_ = 0;
  }
  lastClosed_ = frame;
}

void BlockTranslator::reportEmpty(const Frame& frame) {
  if (frame.kind == Kind::elseBranch) {
    error(frame.line, frame.column, emptyBlockText(Op::OpenElseBranch, frame.line));
  } else if (frame.kind == Kind::block && frame.closing) {
    error(frame.line, frame.column, emptyBlockText(frame.closing->op, frame.line));
  }
}

void BlockTranslator::closeAbove(std::size_t frame) {
  while (frames_.size() > frame + 1) {
    const Frame closed = std::move(top());
    frames_.pop_back();
    close(closed);
  }
}

void BlockTranslator::openTask(int task, int indent, int line, bool named) {
  if (taskLines_[task] != 0) {
    error(line, 1,
          format(tr("task %1$s is described twice (first on line %2$s)"), task, taskLines_[task]));
  }
  taskLines_[task] = line;
  tasks_.push_back(task);
  task_ = task;
  places_ = 0;
  const Call closing{Op::CloseTaskBlock, {}, line};
  emit({Op::OpenTaskBlock, {static_cast<std::int16_t>(task)}, line});
  if (named) {
    pending_ = Frame{Kind::task, indent, 0, closing, line, 1};
  } else {
    // A text without headings: its first command's depth is the task's, whatever it is.
    frames_.push_back({Kind::task, indent == kUnsettled ? -1 : indent, indent, closing, line, 1});
  }
}

void BlockTranslator::openElse(const Statement& s, const Frame& ifFrame, int line, int column) {
  emit(s.calls.front());
  places_ += s.places;
  pending_ = Frame{Kind::elseBranch, ifFrame.openerIndent, 0, ifFrame.closing, line, column};
}

void BlockTranslator::takeElse(const Statement& s, std::size_t ifFrame, int line, int column) {
  if (pending_) closeEmpty(*std::exchange(pending_, std::nullopt));
  closeAbove(ifFrame);
  const Frame opened = std::move(top());
  frames_.pop_back();
  openElse(s, opened, line, column);
}

void BlockTranslator::takeElseOfPending(const Statement& s, int line, int column) {
  const Frame opened = *std::exchange(pending_, std::nullopt);
  reportEmpty(opened);  // its then-branch
  openElse(s, opened, line, column);
}

std::string BlockTranslator::levelsText(char blank) const {
  std::vector<int> levels;
  for (std::size_t i = 1; i < frames_.size(); ++i) {
    const int level = frames_[i].bodyIndent;
    if (level != kUnsettled && (levels.empty() || levels.back() < level)) levels.push_back(level);
  }
  if (levels.empty()) return {};
  std::vector<std::string> depths;
  for (const int level : levels) depths.push_back(std::to_string(level));
  const std::string choice = text::orList(depths);
  const auto last = static_cast<unsigned long>(levels.back());
  // TRANSLATORS: after "this indentation lines up with no block above it"; %1$s lists the depths
  // ("0 or 4", "2, 4 or 6"), the last of which counts the form. It starts with a colon.
  if (blank == '\t')
    return format(text::trn(": indent it by %1$s tab", ": indent it by %1$s tabs", last), choice);
  return format(text::trn(": indent it by %1$s space", ": indent it by %1$s spaces", last), choice);
}

bool BlockTranslator::enter(const Statement* s, const SourceLine& line, bool& elseTaken) {
  const int indent = line.indent;
  const bool isElse = s && s->kind == Statement::Kind::elseBranch;
  if (pending_) {
    // A task's commands stand under its heading, as the panel writes them: a line level with
    // the heading is outside the task, where the panel lists the variables' values.
    if (indent > pending_->openerIndent) {
      Frame opened = *std::exchange(pending_, std::nullopt);
      opened.bodyIndent = indent;
      frames_.push_back(std::move(opened));
      return true;
    }
    if (isElse && isIf(*pending_) && indent == pending_->openerIndent) {
      takeElseOfPending(*s, line.number, indent + 1);
      elseTaken = true;
      return true;
    }
  }
  // The innermost open block whose lines stand as deep as this one.
  std::size_t at = frames_.size() - 1;
  for (;; --at) {
    const Frame& frame = frames_[at];
    if (isElse && isIf(frame) && frame.openerIndent == indent) {
      takeElse(*s, at, line.number, indent + 1);
      elseTaken = true;
      return true;
    }
    if (frame.bodyIndent == kUnsettled ? indent > frame.openerIndent : indent >= frame.bodyIndent) {
      break;
    }
  }
  Frame& frame = frames_[at];
  if (frame.bodyIndent != kUnsettled && indent > frame.bodyIndent) {
    if (s) {
      error(line.number, 1,
            at + 1 == frames_.size()
                ? std::string(tr("unexpected indentation: only the line after a block's first "
                                 "line goes deeper"))
                : std::string(tr("this indentation lines up with no block above it")) +
                      levelsText(line.blank));
    }
    return false;
  }
  // Level with its heading or above it, a line that could not be read leaves the block as
  // empty as any other line does.
  if (pending_) closeEmpty(*std::exchange(pending_, std::nullopt));
  if (frame.bodyIndent == kUnsettled) frame.bodyIndent = indent;
  closeAbove(at);
  return true;
}

int BlockTranslator::enterAnywhere(const Statement* s, const SourceLine& line, bool& elseTaken) {
  const bool isElse = s && s->kind == Statement::Kind::elseBranch;
  if (pending_ && isElse && isIf(*pending_)) {
    const int indent = pending_->openerIndent;
    takeElseOfPending(*s, line.number, line.indent + 1);
    elseTaken = true;
    return indent;
  }
  if (pending_ && !isElse) {
    Frame opened = *std::exchange(pending_, std::nullopt);
    opened.bodyIndent = kUnsettled;
    frames_.push_back(std::move(opened));
  } else if (pending_) {
    closeEmpty(*std::exchange(pending_, std::nullopt));
  }
  if (isElse) {
    for (std::size_t at = frames_.size() - 1; at > 0; --at) {
      if (!isIf(frames_[at])) continue;
      const int indent = frames_[at].openerIndent;
      takeElse(*s, at, line.number, line.indent + 1);
      elseTaken = true;
      return indent;
    }
  }
  // Where its block's other lines stand, or as the least it can be.
  return top().bodyIndent != kUnsettled ? top().bodyIndent : top().openerIndent + 1;
}

int BlockTranslator::locate(const Statement* s, const SourceLine& line, bool& elseTaken) {
  if (firstLine_ == 0) firstLine_ = line.number;
  if (line.indentKnown && enter(s, line, elseTaken)) return line.indent;
  return enterAnywhere(s, line, elseTaken);
}

void BlockTranslator::place(const Statement& s, const SourceLine& source) {
  const int line = source.number;
  const int column = source.indent + 1;
  SourceLine at = source;
  if (!source.indentKnown &&
      (s.kind == Statement::Kind::programHeading || s.kind == Statement::Kind::taskHeading)) {
    // A heading stands at the start of a line; a fault of its indentation has its error
    // already, and the heading still ends the task before it.
    at.indent = 0;
    at.indentKnown = true;
  }
  bool elseTaken = false;
  const int indent = locate(&s, at, elseTaken);
  if (elseTaken) return;
  switch (s.kind) {
    case Statement::Kind::elseBranch:
      return placeElse(indent, line, column);
    case Statement::Kind::programHeading:
    case Statement::Kind::taskHeading:
      return placeHeading(s, indent, line, column);
    case Statement::Kind::note:
      return;
    case Statement::Kind::command:
    case Statement::Kind::block:
      break;
  }
  const bool opens = s.kind == Statement::Kind::block;
  if (top().kind == Kind::top) {
    if (namedTaskSeen_) {
      // Below its tasks the panel lists the variables with their values, "var 3 = 11": what
      // they hold now, not a command. A text may carry them; they send nothing.
      if (s.variableValue) {
        const auto index = std::get<std::int16_t>(s.calls.front().args.front());
        values_.push_back({line, column, index});
        return;
      }
      error(line, column, outsideEveryTask());
      // Its block's lines are then where the text means them, not faults of their own.
      if (opens) pending_ = Frame{Kind::unreadable, indent, 0, std::nullopt, line, column};
      return;
    }
    openTask(kDefaultTask, source.indentKnown ? source.indent : kUnsettled, line, false);
  }
  for (const Call& call : s.calls) emit(call);
  places_ += s.places;
  if (opens) pending_ = Frame{Kind::block, indent, 0, s.closing, line, column};
}

void BlockTranslator::placeElse(int indent, int line, int column) {
  if (lastClosed_ && lastClosed_->kind == Kind::unreadable && lastClosed_->openerIndent == indent) {
    // Most likely the else of an "if" that could not be read: that line has its error already.
    pending_ = Frame{Kind::elseBranch, indent, 0, std::nullopt, line, column};
    return;
  }
  if (lastClosed_ && lastClosed_->kind == Kind::elseBranch && lastClosed_->openerIndent == indent) {
    error(line, column,
          format(tr("this \"if\" has its \"else\" already (line %1$s)"), lastClosed_->line));
  } else {
    error(line, column,
          std::string(tr("\"else\" without an \"if\" above it at the same indentation")));
  }
}

void BlockTranslator::placeHeading(const Statement& s, int indent, int line, int column) {
  const bool program = s.kind == Statement::Kind::programHeading;
  const bool inTaskOnly = frames_.size() == 2 && top().kind == Kind::task &&
                          (top().openerIndent == indent || top().openerIndent < 0);
  if (top().kind != Kind::top && !inTaskOnly) {
    error(line, column,
          std::string(program ? tr("a program heading cannot stand inside a block: write it at "
                                   "the start of the line")
                              : tr("a task heading cannot stand inside a block: write it at the "
                                   "start of the line")));
    // The lines under it are then where the text means them, not faults of their own.
    pending_ = Frame{Kind::unreadable, indent, 0, std::nullopt, line, column};
    return;
  }
  if (program) {
    if (programLine_ != 0) {
      error(line, column,
            format(tr("the program is named twice (first on line %1$s)"), programLine_));
    } else if (!tasks_.empty()) {
      error(line, column,
            std::string(tr("the program heading must come first, before every task and command")));
    }
    programLine_ = line;
    program_ = s.number;
    return;
  }
  closeAbove(0);
  namedTaskSeen_ = true;
  openTask(s.number, indent, line, true);
}

void BlockTranslator::placeUnreadable(const SourceLine& line) {
  bool elseTaken = false;
  const int indent = locate(nullptr, line, elseTaken);
  pending_ = Frame{Kind::unreadable, indent, 0, std::nullopt, line.number, line.indent + 1};
}

void BlockTranslator::finish() {
  if (pending_) closeEmpty(*std::exchange(pending_, std::nullopt));
  closeAbove(0);
  if (tasks_.empty() && !hasError(diagnostics_)) {
    error(1, 1, std::string(tr("the text holds no command: write one, or a \"task\" heading")));
  }
  // The panel lists only the variables its tasks use; a value of another one is more likely a
  // command that lost its indentation than a copy of the list.
  for (const VariableValue& value : values_) {
    if (!used_[static_cast<std::size_t>(value.index)]) {
      error(value.line, value.column, outsideEveryTask());
    }
  }
}

// Adds a call to the task's sequence and marks the variables it names, which finish() later
// compares with the listed values.
void BlockTranslator::emit(const Call& call) {
  const auto number = [&](std::size_t i) { return std::get<std::int16_t>(call.args[i]); };
  // An operand pair names a variable by kind 0.
  const auto operand = [&](std::size_t kind) {
    if (number(kind) == codes::kVariable) noteVariable(number(kind + 1));
  };
  switch (call.op) {
    case Op::SetVariable:
    case Op::AddToVariable:
      // Argument 0 is itself a variable's index here, while the value's kind and number follow
      // from argument 1.
      noteVariable(number(0));
      operand(1);
      break;
    case Op::Delay:
    case Op::OpenRepeatBlock:
      operand(0);
      break;
    case Op::OpenIfBlock:
    case Op::OpenWhileBlock:
      // A test has two operand pairs, at arguments 0 and 3, with one argument between them.
      operand(0);
      operand(3);
      break;
    default:
      break;
  }
  calls_.push_back(call);
}

void BlockTranslator::noteVariable(std::int16_t index) {
  if (index >= 0 && index < codes::kVariableCount) used_[static_cast<std::size_t>(index)] = true;
}

Compiled BlockTranslator::result() && {
  Compiled compiled;
  compiled.program = program_;
  compiled.tasks = std::move(tasks_);
  if (!compiled.tasks.empty()) compiled.firstTask = compiled.tasks.front();
  for (std::size_t index = 0; index < used_.size(); ++index) {
    if (used_[index]) compiled.variables.push_back(static_cast<int>(index));
  }
  if (hasError(diagnostics_)) return compiled;
  const int startLine = programLine_ != 0 ? programLine_ : firstLine_;
  compiled.calls.reserve(calls_.size() + 2);
  compiled.calls.push_back({Op::OpenLink, {}, startLine});
  compiled.calls.push_back({Op::SelectProgram, {static_cast<std::int16_t>(program_)}, startLine});
  compiled.calls.insert(compiled.calls.end(), std::make_move_iterator(calls_.begin()),
                        std::make_move_iterator(calls_.end()));
  return compiled;
}

}  // namespace kel::language

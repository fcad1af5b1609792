#include "language/block_translator.h"

#include <utility>
#include <variant>

namespace kel::language {

using brick_interface::Op;

void BlockTranslator::close(const Frame& frame) {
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

void BlockTranslator::openTask(int task, int indent, int line, bool named) {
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

bool BlockTranslator::settlePending(const Statement* s, int indent, int line) {
  if (!pending_) return false;
  Frame opened = *std::exchange(pending_, std::nullopt);
  // A task's commands stand under its heading, as the panel writes them: a line level with
  // the heading is outside the task, where the panel lists the variables' values.
  if (indent > opened.openerIndent) {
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

void BlockTranslator::place(const Statement& s, int indent, int line, int column) {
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
    case Statement::Kind::note:
      return;
    case Statement::Kind::command:
    case Statement::Kind::block:
      break;
  }
  if (top().kind == Kind::top) {
    if (namedTaskSeen_) {
      // Below its tasks the panel lists the variables with their values, "var 3 = 11": what
      // they hold now, not a command. A text may carry them; they send nothing.
      if (s.variableValue) {
        const auto index = std::get<std::int16_t>(s.calls.front().args.front());
        values_.push_back({line, column, index});
        return;
      }
      error(line, column, "this command stands outside every task: indent it under a task heading");
      return;
    }
    openTask(kDefaultTask, indent, line, false);
  }
  for (const Call& call : s.calls) emit(call);
  places_ += s.places;
  if (s.kind == Statement::Kind::block) pending_ = Frame{Kind::block, indent, 0, s.closing, line};
}

void BlockTranslator::placeElse(const Statement&, int indent, int line, int column) {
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

void BlockTranslator::placeHeading(const Statement& s, int indent, int line, int column) {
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

void BlockTranslator::placeUnreadable(int indent, int line) {
  if (firstLine_ == 0) firstLine_ = line;
  settlePending(nullptr, indent, line);
  while (indent < top().bodyIndent) {
    Frame frame = std::move(top());
    frames_.pop_back();
    close(frame);
  }
  pending_ = Frame{Kind::unreadable, indent, 0, std::nullopt, line};
}

void BlockTranslator::finish() {
  settlePending(nullptr, -1, 0);
  while (top().kind != Kind::top) {
    Frame frame = std::move(top());
    frames_.pop_back();
    close(frame);
  }
  if (tasks_.empty() && diagnostics_.empty()) {
    error(1, 1, "the text holds no command: write one, or a \"task\" heading");
  }
  // The panel lists only the variables its tasks use; a value of another one is more likely a
  // command that lost its indentation than a copy of the list.
  for (const VariableValue& value : values_) {
    if (!used_[static_cast<std::size_t>(value.index)]) {
      error(value.line, value.column,
            "this command stands outside every task: indent it under a task heading");
    }
  }
}

void BlockTranslator::emit(const Call& call) {
  const auto number = [&](std::size_t i) { return std::get<std::int16_t>(call.args[i]); };
  // An operand pair names a variable by kind 0.
  const auto operand = [&](std::size_t kind) {
    if (number(kind) == codes::kVariable) noteVariable(number(kind + 1));
  };
  switch (call.op) {
    case Op::SetVariable:
    case Op::AddToVariable:
      noteVariable(number(0));
      operand(1);
      break;
    case Op::Delay:
    case Op::OpenRepeatBlock:
      operand(0);
      break;
    case Op::OpenIfBlock:
    case Op::OpenWhileBlock:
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
  if (!diagnostics_.empty()) return compiled;
  const int startLine = programLine_ != 0 ? programLine_ : firstLine_;
  compiled.calls.reserve(calls_.size() + 2);
  compiled.calls.push_back({Op::OpenLink, {}, startLine});
  compiled.calls.push_back({Op::SelectProgram, {static_cast<std::int16_t>(program_)}, startLine});
  compiled.calls.insert(compiled.calls.end(), std::make_move_iterator(calls_.begin()),
                        std::make_move_iterator(calls_.end()));
  return compiled;
}

}  // namespace kel::language

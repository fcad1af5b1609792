#include "tests/win32/test_server_client.h"

#include <gtest/gtest.h>

#include <vector>

#include "brick_interface/identity.h"
#include "platform/com/errors.h"
#include "platform/com/win32/container/system_classes.h"
#include "tests/win32/test_server/protocol.h"

namespace kel::test {

namespace {

com::ComPtr<com::Unknown> createServer() {
  com::ComPtr<com::Unknown> made = com::win32::createSystemObject(brick_interface::kSpiritClsid);
  if (!made) {
    ADD_FAILURE() << "No COM server is registered under the brick's class id; register the "
                     "test server first: wine regsvr32 kel_test_server.dll";
  }
  return made;
}

}  // namespace

TestServerClient::TestServerClient() : control_(createServer()) {
  if (control_) {
    EXPECT_EQ(control_.query(dispatch_), com::hr::ok);
  }
}

// Takes a share in the caller's object instead of creating one, so calls reach the same state that
// the caller's binding sees.
TestServerClient::TestServerClient(com::Unknown& control)
    : control_(com::ComPtr<com::Unknown>::retain(&control)) {
  EXPECT_EQ(control_.query(dispatch_), com::hr::ok);
}

com::Variant TestServerClient::call(std::int32_t member, std::span<const com::Variant> args) {
  com::Variant result;
  if (!dispatch_) {
    ADD_FAILURE() << "no test server to call";
    return result;
  }
  com::ExcepInfo excep;
  const com::HResult code =
      dispatch_->invoke(member, com::InvokeKind::method, args, &result, &excep);
  EXPECT_EQ(code, com::hr::ok) << "test server member " << member << ": "
                               << com::systemMessage(code).english();
  return result;
}

std::string TestServerClient::callLog() {
  const com::Variant log = call(server::kCallLog);
  return log.type() == com::VarType::bstr ? log.toBstr().toUtf8() : std::string("?");
}

void TestServerClient::reset() {
  call(server::kReset);
}

void TestServerClient::failNext(const std::string& description, const std::string& source,
                                const std::string& helpFile, std::int32_t helpContext,
                                std::int32_t scode, std::int16_t wCode, bool deferred) {
  // The server receives these by position, so the order here is part of the protocol and must
  // change on both sides together.
  const std::vector<com::Variant> args{
      com::Variant::bstr(description), com::Variant::bstr(source), com::Variant::bstr(helpFile),
      com::Variant::i4(helpContext),   com::Variant::i4(scode),    com::Variant::i2(wCode),
      com::Variant::boolean(deferred)};
  call(server::kFailNext, args);
}

void TestServerClient::nextResult(com::Variant value) {
  // A span of one over the parameter itself, which lives until the call has returned.
  call(server::kNextResult, {&value, 1});
}

void TestServerClient::nextResultOfType(std::int16_t vt) {
  const com::Variant type = com::Variant::i2(vt);
  call(server::kNextResultOfType, {&type, 1});
}

std::int32_t TestServerClient::references() {
  return call(server::kReferences).toI4();
}

std::int32_t TestServerClient::liveObjects() {
  return call(server::kLiveObjects).toI4();
}

std::string TestServerClient::loadedState() {
  const com::Variant state = call(server::kLoadedState);
  return state.type() == com::VarType::bstr ? state.toBstr().toUtf8() : std::string("?");
}

com::Variant TestServerClient::echo(com::Variant value) {
  return call(server::kEcho, {&value, 1});
}

std::string TestServerClient::containerLog() {
  const com::Variant log = call(server::kContainerLog);
  return log.type() == com::VarType::bstr ? log.toBstr().toUtf8() : std::string("?");
}

com::Variant TestServerClient::fireEvent(std::span<const com::Variant> args) {
  return call(server::kFireEvent, args);
}

std::int32_t TestServerClient::referencesInLastCall() {
  return call(server::kReferencesInLastCall).toI4();
}

void TestServerClient::setWindowless(bool windowless) {
  const com::Variant on = com::Variant::boolean(windowless);
  call(server::kWindowless, {&on, 1});
}

std::string TestServerClient::lastGone() {
  const com::Variant log = call(server::kLastGone);
  return log.type() == com::VarType::bstr ? log.toBstr().toUtf8() : std::string("?");
}

std::int32_t liveServerObjects() {
  TestServerClient fresh;
  // The fresh object counts itself, hence the subtraction: with two others alive it reports 3 and
  // the answer is 2.
  return fresh.liveObjects() - 1;
}

}  // namespace kel::test

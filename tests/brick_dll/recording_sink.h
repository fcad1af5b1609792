#pragma once

#include <oaidl.h>

#include <string>

namespace kel::test {

// An event sink as a container gives one: an IDispatch that writes down every call,
// "dispid(type:value,...)" joined by ";", arguments in declared order. A by-reference string
// is written "bstr&:text" and replaced with `answer` when one is set, as a handler may do.
class RecordingSink final : public IDispatch {
 public:
  explicit RecordingSink(IID eventIid) : eventIid_(eventIid) {}

  const std::wstring& log() const noexcept { return log_; }
  void clear() { log_.clear(); }
  void answerByReference(std::wstring text) { answer_ = std::move(text); }
  ULONG references() const noexcept { return refs_; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  // Lives on the test's stack: the count only shows who still holds it.
  ULONG STDMETHODCALLTYPE Release() override { return --refs_; }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO*, UINT*) override;

 private:
  IID eventIid_;
  ULONG refs_ = 0;
  std::wstring log_;
  std::wstring answer_;
};

}  // namespace kel::test

#pragma once

#include <oaidl.h>
#include <windows.h>

#include <string>

// Small helpers of the test server for reading and answering system variants.
namespace kel::test::server {

BSTR allocate(const std::wstring& text);
// The `index`-th argument in declared order (the system passes the last one first), or null.
VARIANT* argument(const DISPPARAMS& params, UINT index);
// "type:value" as the call log writes it.
std::wstring describe(const VARIANT& value);
HRESULT answerInt(VARIANT* result, long value);
HRESULT answerText(VARIANT* result, const std::wstring& text);

}  // namespace kel::test::server

/*
 * Handles the calls that script the control and read its state, which Invoke passes here
 * unrecorded. Scripting only stores: failure_ and next_ lie ready until a later recorded call uses
 * them up. Argument types must match exactly, since nothing is converted, and arguments are read
 * in declared order.
 */
#include <ole2.h>

#include "tests/win32/test_server/protocol.h"
#include "tests/win32/test_server/recording_server.h"
#include "tests/win32/test_server/server_variants.h"

// The members a test uses to script the server and to read back what reached it.
namespace kel::test::server {

namespace {

// The length comes from the BSTR itself, so a text with a zero character inside stays whole. On a
// mismatch `out` is not touched.
bool read(const VARIANT* value, std::wstring& out) {
  if (!value || V_VT(value) != VT_BSTR) return false;
  out.assign(V_BSTR(value), SysStringLen(V_BSTR(value)));
  return true;
}

// Widens the value to long. VARIANT_TRUE arrives as -1, which is why callers compare a flag with 0
// and not with 1.
bool read(const VARIANT* value, VARTYPE type, long& out) {
  if (!value || V_VT(value) != type) return false;
  switch (type) {
    case VT_I2:
      out = V_I2(value);
      return true;
    case VT_BOOL:
      out = V_BOOL(value);
      return true;
    case VT_I4:
      out = V_I4(value);
      return true;
    default:
      return false;
  }
}

}  // namespace

HRESULT RecordingServerControl::own(DISPID member, const DISPPARAMS& params, VARIANT* result) {
  switch (member) {
    case kCallLog:
      return answerText(result, log_);
    case kReset:
      // Clears the operations only: the container log, the loaded state and the windowless switch
      // survive a reset.
      log_.clear();
      failure_ = Failure{};
      VariantClear(&next_);
      return S_OK;
    case kFailNext: {
      if (params.cArgs != 7) return DISP_E_BADPARAMCOUNT;
      // Filled in a local and stored only once all seven arguments have been read, so a malformed
      // call leaves an earlier scripted failure in force.
      Failure armed;
      long deferred = 0;
      long helpContext = 0;
      long scode = 0;
      long wCode = 0;
      if (!read(argument(params, 0), armed.description) ||
          !read(argument(params, 1), armed.source) || !read(argument(params, 2), armed.helpFile) ||
          !read(argument(params, 3), VT_I4, helpContext) ||
          !read(argument(params, 4), VT_I4, scode) || !read(argument(params, 5), VT_I2, wCode) ||
          !read(argument(params, 6), VT_BOOL, deferred)) {
        return DISP_E_TYPEMISMATCH;
      }
      armed.armed = true;
      // Signed on the wire, unsigned in the failure: an I4 of -1 becomes 0xFFFFFFFF here, and an
      // I2 of -1 becomes 0xFFFF in wCode.
      armed.helpContext = static_cast<DWORD>(helpContext);
      armed.scode = scode;
      armed.wCode = static_cast<WORD>(wCode);
      armed.deferred = deferred != 0;
      failure_ = armed;
      return S_OK;
    }
    case kNextResult:
      if (params.cArgs != 1) return DISP_E_BADPARAMCOUNT;
      VariantClear(&next_);
      // An empty argument leaves next_ at VT_EMPTY, which answer reads as nothing scripted.
      return VariantCopy(&next_, argument(params, 0));
    case kReferences:
      // The count as the caller left it; the call itself takes no reference.
      return answerInt(result, static_cast<long>(refs_.load()));
    case kLiveObjects:
      return answerInt(result, liveObjects.load());
    case kLoadedState:
      return answerText(result, loaded_);
    case kEcho:
      if (params.cArgs != 1) return DISP_E_BADPARAMCOUNT;
      if (!result) return S_OK;
      // VariantCopy clears its target first, so a result the caller left uninitialised must be
      // made empty before it.
      VariantInit(result);
      return VariantCopy(result, argument(params, 0));
    case kNextResultOfType: {
      long type = 0;
      if (params.cArgs != 1 || !read(argument(params, 0), VT_I2, type)) return DISP_E_TYPEMISMATCH;
      // Dropped before the type is looked at, so an unsupported type also leaves no scripted value
      // behind.
      VariantClear(&next_);
      switch (type) {
        case VT_R8:
          V_VT(&next_) = VT_R8;
          V_R8(&next_) = 1.5;
          return S_OK;
        case VT_UI1:
          V_VT(&next_) = VT_UI1;
          V_UI1(&next_) = 7;
          return S_OK;
        case VT_DATE:
          V_VT(&next_) = VT_DATE;
          V_DATE(&next_) = 0;
          return S_OK;
        default:
          return DISP_E_BADVARTYPE;
      }
    }
    case kContainerLog:
      return answerText(result, container_);
    case kFireEvent:
      // The event's id is required; fire relies on this check when it subtracts one from the
      // count.
      if (params.cArgs < 1) return DISP_E_BADPARAMCOUNT;
      return fire(params, result);
    case kReferencesInLastCall:
      // Stays 0 until a first call has been recorded; the members handled here do not change it.
      return answerInt(result, static_cast<long>(refsInLastCall_));
    case kWindowless: {
      long on = 0;
      if (params.cArgs != 1 || !read(argument(params, 0), VT_BOOL, on)) return DISP_E_TYPEMISMATCH;
      windowless_ = on != 0;
      return S_OK;
    }
    case kLastGone:
      // Shared by all controls in the process, so this may tell of a different object than the one
      // asked.
      return answerText(result, lastGone);
    default:
      return DISP_E_MEMBERNOTFOUND;
  }
}

}  // namespace kel::test::server

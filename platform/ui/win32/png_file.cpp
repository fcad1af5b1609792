#include "platform/ui/win32/png_file.h"

#include <wincodec.h>
#include <windows.h>

#include <memory>
#include <string_view>

#include "platform/com/result.h"
#include "platform/com/win32/native/native_ptr.h"
#include "platform/error/error.h"
#include "platform/file/save_file.h"
#include "platform/text/translate.h"
#include "platform/win32/wide_text.h"

namespace kel::ui::win32 {

using com::HResult;
using com::systemMessage;
using com::win32::NativePtr;

void writePngBgr24(const std::wstring& path, int width, int height, int stride,
                   std::span<const std::uint8_t> pixels) {
  const auto check = [&path](HRESULT code) {
    if (FAILED(code)) {
      throw kel::Error(Message("The picture could not be saved to %1$s: %2$s", narrow(path),
                               text::said(systemMessage(static_cast<HResult>(code)))));
    }
  };
  if (width <= 0 || height <= 0 || stride < width * 3 ||
      pixels.size() < static_cast<std::size_t>(stride) * static_cast<std::size_t>(height)) {
    throw kel::Error(Message("The picture for %1$s is not whole.", narrow(path)));
  }
  NativePtr<IWICImagingFactory> factory;
  check(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                         IID_IWICImagingFactory, reinterpret_cast<void**>(factory.put())));
  // Encoded in memory, then saved whole or not at all: see file::saveFile.
  NativePtr<IStream> memory;
  check(CreateStreamOnHGlobal(nullptr, TRUE, memory.put()));
  NativePtr<IWICStream> stream;
  check(factory->CreateStream(stream.put()));
  check(stream->InitializeFromIStream(memory.get()));
  NativePtr<IWICBitmapEncoder> encoder;
  check(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.put()));
  check(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache));
  NativePtr<IWICBitmapFrameEncode> frame;
  check(encoder->CreateNewFrame(frame.put(), nullptr));
  check(frame->Initialize(nullptr));
  check(frame->SetSize(static_cast<UINT>(width), static_cast<UINT>(height)));
  WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
  check(frame->SetPixelFormat(&format));
  // The encoder may only offer another layout; these rows would then be read wrongly.
  if (!IsEqualGUID(format, GUID_WICPixelFormat24bppBGR)) {
    throw kel::Error(
        Message("The picture could not be saved to %1$s: the system's PNG encoder does "
                "not take 24-bit pictures.",
                narrow(path)));
  }
  // WritePixels only reads, whatever its declaration says.
  check(frame->WritePixels(static_cast<UINT>(height), static_cast<UINT>(stride),
                           static_cast<UINT>(pixels.size()), const_cast<BYTE*>(pixels.data())));
  check(frame->Commit());
  check(encoder->Commit());
  HGLOBAL bytes = nullptr;
  check(GetHGlobalFromStream(memory.get(), &bytes));
  STATSTG made{};
  check(memory->Stat(&made, STATFLAG_NONAME));
  const auto* png = static_cast<const char*>(GlobalLock(bytes));
  if (!png) check(HRESULT_FROM_WIN32(GetLastError()));
  const auto unlock = [bytes](const char*) { GlobalUnlock(bytes); };
  const std::unique_ptr<const char, decltype(unlock)> locked(png, unlock);
  file::saveFile(narrow(path),
                 std::string_view(png, static_cast<std::size_t>(made.cbSize.QuadPart)));
}

}  // namespace kel::ui::win32

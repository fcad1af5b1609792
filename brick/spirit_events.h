#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace kel::brick {

class TSpirit;

// The control's nine events as slots on the binding; every one passes the sender first.
// The program binds none of them.
struct TSpiritEvents {
  std::function<void(TSpirit& sender, std::int16_t Number, std::int16_t Value)> OnInputChange;
  std::function<void(TSpirit& sender, std::int16_t Number, std::int16_t Value)> OnVariableChange;
  std::function<void(TSpirit& sender, std::int16_t RetransmitCount)> OnRetransmitInfo;
  std::function<void(TSpirit& sender, std::int16_t ErrorCode, std::int16_t DownloadNo)>
      OnDownloadDone;
  std::function<void(TSpirit& sender, std::int32_t DownloadTimeInMS)> OnDownloadTime;
  // NOTE: the control passes Description by reference; a slot may change it, and a control
  // that passes it by reference sees the change when the event returns.
  std::function<void(TSpirit& sender, std::int16_t Number, std::string& Description)>
      OnAsyncronBrickError;
  std::function<void(TSpirit& sender, std::int32_t DownloadSizeInBytes)> OnDownloadSize;
  std::function<void(TSpirit& sender, std::int32_t timeInDeciSeconds, std::int32_t sizeInBytes)>
      OnDownloadTimeAndSize;
  std::function<void(TSpirit& sender, std::int32_t timeInMS, std::int32_t sizeInBytes,
                     std::int16_t taskNo)>
      OndownloadStatus;
};

}  // namespace kel::brick

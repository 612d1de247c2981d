// What a conversion asks of the user interface that started it.
#pragma once

namespace quorvel {

class ConversionUi {
 public:
  virtual ~ConversionUi() = default;
  // The message box "文件不存在。", title "错误", stop icon, OK; returns
  // when the user has closed it.
  virtual void ShowMissingFileMessage() = 0;
};

}  // namespace quorvel

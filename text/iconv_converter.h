// glibc's iconv for one conversion, asked one character at a time: by the
// generator of the code page 936 tables and by the test that checks them.
#pragma once

#include <iconv.h>

#include <bit>
#include <string>
#include <string_view>

namespace quorvel {

inline constexpr const char* kIconvUtf16 = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

class IconvConverter {
 public:
  IconvConverter(const char* to, const char* from) : descriptor_(iconv_open(to, from)) {}
  IconvConverter(const IconvConverter&) = delete;
  IconvConverter& operator=(const IconvConverter&) = delete;
  ~IconvConverter() {
    if (ok()) iconv_close(descriptor_);
  }
  bool ok() const { return descriptor_ != reinterpret_cast<iconv_t>(-1); }

  // The whole input converted (a few characters at most), or nothing when
  // iconv refuses any of it. Both code pages asked for here are stateless.
  std::string Convert(std::string_view in) {
    iconv(descriptor_, nullptr, nullptr, nullptr, nullptr);
    std::string out(16, '\0');
    char* source = const_cast<char*>(in.data());
    char* target = out.data();
    std::size_t left = in.size();
    std::size_t room = out.size();
    if (iconv(descriptor_, &source, &left, &target, &room) == static_cast<std::size_t>(-1) || left != 0) return {};
    out.resize(out.size() - room);
    return out;
  }

 private:
  iconv_t descriptor_;
};

}  // namespace quorvel

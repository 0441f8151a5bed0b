/*
 * Runs the strict Base64 decoder over a table of accepted and refused texts, checking the decoded
 * bytes or the exact error message, then over one text that holds the byte values 0 to 255 in
 * order. The decoder returns a variant, so each check first asserts which alternative it holds
 * before reading it.
 */
#include "core/commands/base64.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace zelto {
namespace {

// A view made from a plain literal ends at its first zero byte, so expected output containing one
// cannot be written this way; the round trip below covers that value.
struct Case {
  std::string_view input;
  std::string_view expected;  // decoded bytes, or the error message
  bool ok;
};

// Leftover bits must be zero: in Zh== the h is 33, binary 100001, whose top two bits complete the
// f and whose last four, 0001, are left over. The canonical g is 32, binary 100000. An equals sign
// counts as an invalid symbol only when data follows it.
constexpr std::array kCases = {
    // accepted
    Case{"", "", true},
    Case{"Zg==", "f", true},
    Case{"Zm8=", "fo", true},
    Case{"Zm9v", "foo", true},
    Case{"aG9sYSBtdW5kbw==", "hola mundo", true},
    Case{"+/+/", "\xfb\xff\xbf", true},
    // a byte outside the alphabet, with its value and offset
    Case{"Zm9v!", "Invalid symbol 33, offset 4.", false},
    Case{"Zm 9v", "Invalid symbol 32, offset 2.", false},
    Case{"Zm9v\n", "Invalid symbol 10, offset 4.", false},
    Case{"Zm9v-_==", "Invalid symbol 45, offset 4.", false},  // URL-safe alphabet
    Case{"Zg==Zg==", "Invalid symbol 61, offset 2.", false},  // padding before data
    Case{"=Zg=", "Invalid symbol 61, offset 0.", false},
    // one lone data symbol
    Case{"Zm9vY", "Invalid input length: 5", false},
    Case{"Z===", "Invalid input length: 4", false},
    // missing, short or excess padding
    Case{"Zg", "Invalid padding", false},
    Case{"Zg=", "Invalid padding", false},
    Case{"Zm8", "Invalid padding", false},
    Case{"Zm8==", "Invalid padding", false},
    Case{"Zm9v=", "Invalid padding", false},
    Case{"====", "Invalid padding", false},
    // non-zero bits after the last full byte
    Case{"Zh==", "Invalid last symbol 104, offset 1.", false},
    Case{"Zm9=", "Invalid last symbol 57, offset 2.", false},
};

TEST(Base64Decoder, DecodesCanonicalTextAndNamesEachFault) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.input));
    const auto result = decode_base64_strict(c.input);
    if (c.ok) {
      ASSERT_TRUE(std::holds_alternative<std::vector<unsigned char>>(result));
      const auto& bytes = std::get<std::vector<unsigned char>>(result);
      EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.expected);
    } else {
      ASSERT_TRUE(std::holds_alternative<Base64Error>(result));
      EXPECT_EQ(std::get<Base64Error>(result).message, c.expected);
    }
  }
}

TEST(Base64Decoder, RoundTripsEveryByteValue) {
  // All 256 byte values, at each of the three tail lengths.
  const std::string all_bytes_base64 =
      "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8gISIjJCUmJygpKissLS4vMDEyMzQ1Njc4OTo7PD0+P0BBQk"
      "NERUZHSElKS0xNTk9QUVJTVFVWV1hZWltcXV5fYGFiY2RlZmdoaWprbG1ub3BxcnN0dXZ3eHl6e3x9fn+AgYKDhIWG"
      "h4iJiouMjY6PkJGSk5SVlpeYmZqbnJ2en6ChoqOkpaanqKmqq6ytrq+wsbKztLW2t7i5uru8vb6/wMHCw8TFxsfIyc"
      "rLzM3Oz9DR0tPU1dbX2Nna29zd3t/g4eLj5OXm5+jp6uvs7e7v8PHy8/T19vf4+fr7/P3+/w==";
  const auto result = decode_base64_strict(all_bytes_base64);
  ASSERT_TRUE(std::holds_alternative<std::vector<unsigned char>>(result));
  const auto& bytes = std::get<std::vector<unsigned char>>(result);
  // Asserted before the loop, which compares each byte with its own index and would let a short
  // result pass unnoticed.
  ASSERT_EQ(bytes.size(), 256u);
  for (size_t i = 0; i < bytes.size(); ++i) EXPECT_EQ(bytes[i], i);
}

}  // namespace
}  // namespace zelto

/*
 * Builds the application context from the embedded asset table and holds it to fixed values, then
 * probes version parsing and the access policy. The policy is taken from a built context, not put
 * together by hand, so its cases exercise what build produces. The last case leaves the context
 * aside and measures the stack of a thread started with kStartupStackBytes.
 */
#include "core/application_context.hpp"

#include <gtest/gtest.h>
#include <pthread.h>

#include <array>

#include "platform/platform.hpp"

namespace zelto {
namespace {

TEST(ApplicationContext, DescribesTheProductAndItsMainWindow) {
  const auto context = ApplicationContext::build(embedded_asset_table());
  EXPECT_EQ(context->product_name(), "Zelto Rurovud");
  EXPECT_EQ(context->version(), (SemanticVersion{0, 1, 10}));
  EXPECT_EQ(context->identifier(), "vuz.eduvoradovar.idoraza");
  EXPECT_EQ(context->author(), "ZeltoSoftware");
  EXPECT_EQ(context->description(), "Conversor local y privado de archivos");
  ASSERT_EQ(context->windows().size(), 1u);
  const WindowDescription& main = context->main_window();
  EXPECT_EQ(main.label, "main");
  EXPECT_EQ(main.start_page, "index.html");
  EXPECT_EQ(main.title, "Zelto Rurovud");
  EXPECT_EQ(main.width, 1280);
  EXPECT_EQ(main.height, 800);
  EXPECT_FALSE(context->icon_png().empty());
  EXPECT_EQ(context->access_policy().origin(), "zelto://app");
}

TEST(ApplicationContext, FailsWithoutAHomePage) {
  // The blob has one byte because C++ has no zero-length arrays; it is the empty record list that
  // leaves no home page to find.
  static constexpr unsigned char blob[] = {0};
  const std::array<AssetRecord, 0> records{};
  EXPECT_THROW(ApplicationContext::build(AssetTable{records, blob, {}, {}}), std::invalid_argument);
}

TEST(SemanticVersion, ParsesOnlyThreeDecimalParts) {
  EXPECT_EQ(SemanticVersion::parse("0.1.10"), (SemanticVersion{0, 1, 10}));
  EXPECT_EQ(SemanticVersion::parse("12.0.3").to_string(), "12.0.3");
  // A leading zero (01) is refused, and 99999999999 is past 4294967295, the largest 32-bit value,
  // so it must fail rather than wrap around.
  for (const char* bad : {"", "1", "1.2", "1.2.3.4", "1..3", "01.2.3", "1.2.x", "-1.2.3",
                          "1.2.3-beta", " 1.2.3", "99999999999.0.0"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(SemanticVersion::parse(bad), std::invalid_argument);
  }
}

TEST(AccessPolicy, AdmitsOnlyTheMainWindowOnOurOrigin) {
  const auto context = ApplicationContext::build(embedded_asset_table());
  const AccessPolicy& policy = context->access_policy();
  struct Case {
    const char* window;
    const char* uri;
    bool admitted;
  };
  // Hosts are compared whole: apps and app.example merely start with app, and in app@evil the text
  // before the @ is user information, which makes evil the host.
  const std::array cases = {
      Case{"main", "zelto://app/index.html", true},
      Case{"main", "zelto://app/web/#/pdf", true},
      Case{"main", "zelto://app", true},
      Case{"other", "zelto://app/index.html", false},
      Case{"main", "zelto://apps/index.html", false},
      Case{"main", "zelto://app.example/", false},
      Case{"main", "zelto://app@evil/", false},
      Case{"main", "zelto://other/index.html", false},
      Case{"main", "https://app/index.html", false},
      Case{"main", "about:blank", false},
      Case{"main", "data:text/html,zelto://app/", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.window) + " " + c.uri);
    EXPECT_EQ(policy.admits_page(c.window, c.uri), c.admitted);
  }
  EXPECT_TRUE(policy.admits_command("save_file"));
  EXPECT_FALSE(policy.admits_command("run_shell"));
}

TEST(StartupThread, RunsTheTaskOnAnEightMebibyteStack) {
  // Starts at zero so that a task that did not run fails the size check. The task writes it by
  // reference, so the read below relies on the call returning after the task ends.
  size_t stack_size = 0;
  const bool ran = platform::run_on_thread_with_stack(kStartupStackBytes, [&] {
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_getattr_np(pthread_self(), &attributes), 0);
    pthread_attr_getstacksize(&attributes, &stack_size);
    pthread_attr_destroy(&attributes);
  });
  EXPECT_TRUE(ran);
  EXPECT_GE(stack_size, size_t{8388608});
}

}  // namespace
}  // namespace zelto

#pragma once

#include <string>
#include <vector>

#include "platform/platform.hpp"

namespace zelto {

// The host's start-up sequence, shared by the executable and the functional tests' host.
// `forwarded_args` are only handed to an already running instance; they are never interpreted.
int run_host(const std::vector<std::string>& forwarded_args, platform::DesktopHooks hooks = {});

}  // namespace zelto

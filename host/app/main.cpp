// Process entry. No option, environment variable or configuration file is read; the arguments
// are only forwarded to an already running instance.

#include <string>
#include <vector>

#include "app/startup.hpp"

int main(int argc, char** argv) {
  return zelto::run_host(std::vector<std::string>(argv + 1, argv + argc));
}

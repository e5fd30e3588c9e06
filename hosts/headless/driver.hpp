#pragma once
// What the programs that drive the headless runner share: reading their command lines, and
// starting the app afresh in a runner, as a new process would.
#include <functional>
#include <memory>
#include <string>

#include "engine/base/option_reader.hpp"
#include "engine/director/director.hpp"
#include "hosts/headless/runner.hpp"

namespace headless {

using eng::OptionReader;  // the drivers read their command lines as every program does

// A fresh app in a new runner (GlobalVar back at its process-start state), with `onReplace`
// called before the runner's own trace on every scene replacement asked for. Null when the app
// cannot start.
std::unique_ptr<Runner> launchApp(const Options& options,
                                  std::function<void(eng::Scene*, eng::TransitionKind, float)> onReplace);

}  // namespace headless

// Hands the canvas's posted notifications to a panel, as the main window's message hook does
// after each canvas event.
#pragma once

#include "canvas/canvas_fixture.h"
#include "ui/panels/common/command_panel.h"

#include <vector>

namespace kelvo::test {

// Runs the deferred work, gives every posted code to the panel in order and returns the codes.
inline std::vector<int> DeliverPosted(RecordingPorts& ports, CommandPanel& panel) {
  ports.RunDeferred();
  auto posted = std::move(ports.posted);
  ports.posted.clear();
  std::vector<int> codes;
  for (const auto& p : posted) {
    panel.CadMessage(p.second);
    codes.push_back(p.second);
  }
  return codes;
}

}  // namespace kelvo::test

// Test ports for the canvas core: they record repaint requests, notifications, hints and deferred
// tasks so that tests build a canvas without a display and read what it did.
#pragma once

#include "canvas/preview_layer.h"
#include "canvas/cad_box.h"

#include <QString>

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace kelvo::test {

struct RecordingPorts : DrawingSurface, PointerProbe, NotificationPoster, PromptSink, TaskRunner {
  std::vector<QRect> invalidated;
  std::vector<std::pair<QString, int>> posted;
  std::vector<std::function<void()>> deferred;
  QString hint;
  uint16_t buttons = 0;
  int repaints = 0;  // whole-canvas repaint requests

  void InvalidateRect(const QRect& r) override { invalidated.push_back(r); }
  void Repaint() override { ++repaints; }
  uint16_t ButtonsDown() const override { return buttons; }
  // The Escape key as the running test scripts it (EscapeScript); up unless set.
  bool KeyDown(InputKey k) const override;
  QPoint CursorScreenPos() const override { return {300, 200}; }
  void Post(const QString& c, int code) override { posted.emplace_back(c, code); }
  void SetHint(const QString& h) override { hint = h; }
  void ShowPopupHint(const QRect&, const QString&, int64_t) override {}
  void HidePopupHint() override {}
  void Defer(std::function<void()> task) override { deferred.push_back(std::move(task)); }
  // Calls from the canvas's worker threads, kept until RunWorkerPosts when workerPosts is set
  // (otherwise the canvas keeps every pass on its own thread).
  bool workerPosts = false;
  std::mutex workerMutex;
  std::vector<std::function<void()>> fromWorkers;
  bool PostsFromWorkers() const override { return workerPosts; }
  void PostFromWorker(std::function<void()> task) override {
    std::lock_guard lock(workerMutex);
    fromWorkers.push_back(std::move(task));
  }
  // Runs on this thread what the workers posted so far, as the event loop would.
  void RunWorkerPosts() {
    std::vector<std::function<void()>> tasks;
    {
      std::lock_guard lock(workerMutex);
      tasks.swap(fromWorkers);
    }
    for (auto& t : tasks) t();
  }
  // Runs what the event loop would run after the canvas event.
  void RunDeferred() {
    auto tasks = std::move(deferred);
    deferred.clear();
    for (auto& t : tasks) t();
  }
  CanvasPorts ports() {
    CanvasPorts p;
    p.surface = this;
    p.input = this;
    p.poster = this;
    p.prompt = this;
    p.tasks = this;
    return p;
  }
};

// The Escape key state the recording ports report, for the test that sets it; cleared by the
// next test that sets it.
inline std::function<bool()>& EscapeScript() {
  static std::function<bool()> script;
  return script;
}
inline bool RecordingPorts::KeyDown(InputKey k) const {
  return k == InputKey::Escape && EscapeScript() && EscapeScript()();
}

// A command's XOR preview: one white line across the canvas on the preview layer, drawn again when
// a new view puts the running previews back.
inline std::function<void(TcadBox&)> XorLinePreview(int x1, int y1, int x2, int y2) {
  return [=](TcadBox& b) {
    auto dc = PreviewContext(b);
    dc->pen.mode = PenMode::Xor;
    dc->pen.color = 0x00FFFFFF;
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
  };
}

// Every element's bytes, its journal kind and selection mark left out, sorted: two drawings are
// the same when these are (undo and redo compare the drawing before and after a step).
inline std::vector<std::string> ElementBytes(const Tdrawinp& store) {
  std::vector<std::string> out;
  for (Rdata d : store.Fdata) {
    d.UndoTyp = BNO;
    d.flg = 0;
    out.emplace_back(reinterpret_cast<const char*>(&d), sizeof d);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// A canvas on recording ports, sized 640 x 480 and fitted (96 pixels per inch).
struct CanvasFixture {
  RecordingPorts ports;
  std::unique_ptr<TcadBox> box = std::make_unique<TcadBox>(ports.ports());
  CanvasFixture() { box->Resize(640, 480); }
};

}  // namespace kelvo::test

// The quick-payment channel's tool: nothing but its own existence, made on
// first use and kept until the process ends.
#pragma once

class QuickTool {
 public:
  static QuickTool* hInstance() {
    static QuickTool* tool = new QuickTool();
    return tool;
  }
  virtual ~QuickTool() = default;

  QuickTool(const QuickTool&) = delete;
  QuickTool& operator=(const QuickTool&) = delete;

 private:
  QuickTool() = default;
};

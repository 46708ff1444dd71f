#pragma once

#include <string>
#include <vector>

namespace vq {

// vardenquest draw [--mode 2|12|13] [--from X,Y] [-o OUT.png] [--zoom K] STRING...
int runDrawTool(const std::vector<std::string>& args);
// vardenquest picture --list | picture NAME [-o OUT.png] [--zoom K]
int runPictureTool(const std::vector<std::string>& args);

}  // namespace vq

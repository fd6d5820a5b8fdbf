#pragma once
// Standard output and standard error of a command run in this process, kept
// in temporary files and read back as text.

#include <cstdio>
#include <memory>
#include <string>

namespace tarnwell::test {

class CliCapture {
  public:
    std::FILE* out() { return out_.get(); }
    std::FILE* err() { return err_.get(); }
    std::string Out() { return Read(out_.get()); }
    std::string Err() { return Read(err_.get()); }

  private:
    using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;
    static std::string Read(std::FILE* file) {
        std::fflush(file);
        std::rewind(file);
        std::string text;
        char buffer[4096];
        std::size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
        return text;
    }
    File out_{std::tmpfile(), std::fclose};
    File err_{std::tmpfile(), std::fclose};
};

}  // namespace tarnwell::test

// The tests' language client.
#include "lsp_client.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

using nlohmann::json;
using Clock = std::chrono::steady_clock;

namespace {

// Splits at whitespace and knows no quoting, so a path with a blank in it cannot be named. An
// unset or empty variable gives the built-in command.
std::vector<std::string> serverCommand() {
  std::vector<std::string> command;
  if (const char* named = std::getenv("LSP_TEST_SERVER"); named != nullptr && *named != '\0') {
    std::istringstream words(named);
    for (std::string word; words >> word;) command.push_back(word);
    return command;
  }
  return {ZONECHECK_EXE, "--lsp"};
}

}  // namespace

LspClient::LspClient() {
  int toServer[2], fromServer[2];
  if (pipe(toServer) != 0 || pipe(fromServer) != 0) throw std::runtime_error("pipe");
  const std::vector<std::string> command = serverCommand();
  pid_ = fork();
  if (pid_ == 0) {
    dup2(toServer[0], 0);
    dup2(fromServer[1], 1);
    // The child must not keep its copy of toServer[1]: it would hold its own standard input open
    // and never see the end that closeInput() makes.
    close(toServer[0]), close(toServer[1]), close(fromServer[0]), close(fromServer[1]);
    std::vector<char*> argv;
    argv.reserve(command.size() + 1);
    // The pointers lead into `command`, which must stay unchanged until execvp; the null added
    // after them ends the list.
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  // The server's ends are closed here too. With fromServer[1] still open in this process, read()
  // would never report the end of the server's output.
  close(toServer[0]);
  close(fromServer[1]);
  in_ = toServer[1];
  out_ = fromServer[0];
  // Neither end may block: a large write could otherwise wait for the server to read while the
  // server waits for its own output to be read.
  fcntl(out_, F_SETFL, O_NONBLOCK);
  fcntl(in_, F_SETFL, O_NONBLOCK);
  // A server that stops reading must not kill the test with SIGPIPE.
  signal(SIGPIPE, SIG_IGN);
}

LspClient::~LspClient() {
  closeInput();
  // exitStatus() gives -1 for a timeout and for an end by signal alike. Only a status_ still at -2
  // means that the process was not reaped, so that pid_ may still be killed and waited for.
  if (exitStatus(std::chrono::seconds(5)) == -1 && status_ == -2) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (out_ >= 0) close(out_);
}

void LspClient::sendRaw(const std::string& bytes) {
  // What the server answers meanwhile is read, so that neither waits on a full pipe.
  for (std::size_t done = 0; done < bytes.size() && in_ >= 0;) {
    pollfd watched[2] = {{in_, POLLOUT, 0}, {out_, POLLIN, 0}};
    // The 20 seconds bound each wait, not the whole send; when they run out, the rest of the bytes
    // is dropped.
    if (poll(watched, out_ >= 0 ? 2 : 1, 20000) <= 0) return;
    if (watched[0].revents & (POLLERR | POLLHUP)) return;  // the server is gone
    if (watched[0].revents & POLLOUT) {
      const ssize_t n = write(in_, bytes.data() + done, bytes.size() - done);
      // EINTR and EAGAIN leave `done` as it was, and the next round tries the same bytes again.
      if (n < 0 && errno != EINTR && errno != EAGAIN) return;
      if (n > 0) done += static_cast<std::size_t>(n);
    }
    // A hangup is read as well, so that readMore() can meet the end and set out_ to -1; poll then
    // watches in_ alone.
    if (out_ >= 0 && (watched[1].revents & (POLLIN | POLLHUP)))
      readMore(std::chrono::milliseconds(0));
  }
}

void LspClient::send(const json& message) {
  const std::string body = message.dump();
  // The length counts the body's bytes, not its characters, and leaves out the headers: {"a":1}
  // gives 7.
  sendRaw("Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
}

// Does not wait, so several requests can be open at once and their answers fetched by id in any
// order.
int64_t LspClient::request(const std::string& method, const json& params) {
  const int64_t id = nextId_++;
  send({{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", params}});
  return id;
}

void LspClient::notify(const std::string& method, const json& params) {
  send({{"jsonrpc", "2.0"}, {"method", method}, {"params", params}});
}

json LspClient::call(const std::string& method, const json& params) {
  return responseTo(request(method, params));
}

// Does one read at most. Running out of time also gives true, so callers must watch their own
// deadline; false means the output has ended or poll failed.
bool LspClient::readMore(std::chrono::milliseconds limit) {
  if (out_ < 0) return false;
  pollfd watched{out_, POLLIN, 0};
  const int ready = poll(&watched, 1, static_cast<int>(limit.count()));
  if (ready <= 0) return ready == 0 || errno == EINTR;
  char block[65536];
  const ssize_t n = read(out_, block, sizeof block);
  if (n == 0) {
    close(out_);
    out_ = -1;
    return false;
  }
  // A failed read, such as one with nothing there yet, adds nothing and still counts as "more may
  // come".
  if (n > 0) read_.append(block, static_cast<std::size_t>(n));
  return true;
}

// Leaves read_ untouched until a whole message is there, so it can be called again after each
// read.
json LspClient::takeMessage() {
  const std::size_t headersEnd = read_.find("\r\n\r\n");
  if (headersEnd == std::string::npos) return nullptr;
  const std::string headers = read_.substr(0, headersEnd);
  const std::string name = "Content-Length: ";
  const std::size_t at = headers.find(name);
  if (at == std::string::npos) throw std::runtime_error("a message without Content-Length");
  const std::size_t length = std::stoul(headers.substr(at + name.size()));
  // For "Content-Length: 7" headersEnd is 17, so 17 + 4 + 7 = 28 bytes are needed; the 4 are the
  // blank line's "\r\n\r\n". Bytes past them belong to the next message and stay.
  if (read_.size() < headersEnd + 4 + length) return nullptr;
  json message = json::parse(read_.substr(headersEnd + 4, length));
  read_.erase(0, headersEnd + 4 + length);
  return message;
}

json LspClient::nextMessage(std::chrono::milliseconds limit) {
  // Messages set aside by firstMessage() came before anything still in read_, so they go first.
  if (!waiting_.empty()) {
    json first = waiting_.front();
    waiting_.erase(waiting_.begin());
    return first;
  }
  const auto until = Clock::now() + limit;
  for (;;) {
    // Looks before checking the time, so a message already read is given even with a limit of 0.
    if (json message = takeMessage(); !message.is_null()) return message;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
    if (left.count() <= 0 || !readMore(left)) return nullptr;
  }
}

json LspClient::firstMessage(const std::function<bool(const json&)>& wanted,
                             std::chrono::milliseconds limit) {
  // Searches from the oldest, so of several matches the earliest is taken and the others keep
  // their order.
  for (auto it = waiting_.begin(); it != waiting_.end(); ++it) {
    if (wanted(*it)) {
      json found = std::move(*it);
      waiting_.erase(it);
      return found;
    }
  }
  const auto until = Clock::now() + limit;
  for (;;) {
    json message = takeMessage();
    if (!message.is_null()) {
      if (wanted(message)) return message;
      waiting_.push_back(std::move(message));
      // One read can bring several messages; read_ is emptied of whole ones before waiting for
      // more.
      continue;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
    if (left.count() <= 0 || !readMore(left)) return nullptr;
  }
}

json LspClient::responseTo(int64_t id, std::chrono::milliseconds limit) {
  return firstMessage(
      [id](const json& message) {
        // The server's own requests carry an id too, which may equal ours; only a response has no
        // method.
        return message.contains("id") && message["id"] == id && !message.contains("method");
      },
      limit);
}

json LspClient::nextNotification(const std::string& method, std::chrono::milliseconds limit) {
  return firstMessage(
      [&method](const json& message) { return message.value("method", "") == method; }, limit);
}

json LspClient::initialize(const json& capabilities, const json& clientInfo) {
  json params = {{"processId", nullptr}, {"rootUri", nullptr}, {"capabilities", capabilities}};
  if (!clientInfo.is_null()) params["clientInfo"] = clientInfo;
  json result = call("initialize", params);
  // Sent only after the answer to initialize has come or its wait has run out, as the protocol
  // wants this order.
  notify("initialized", json::object());
  return result;
}

json LspClient::open(const std::string& uri, const std::string& text) {
  notify(
      "textDocument/didOpen",
      {{"textDocument", {{"uri", uri}, {"languageId", "zone"}, {"version", 1}, {"text", text}}}});
  // Takes the oldest diagnostics not taken yet, so those of earlier calls should be taken first.
  return nextNotification("textDocument/publishDiagnostics");
}

void LspClient::closeInput() {
  if (in_ >= 0) close(in_);
  // Makes a second call do nothing and sendRaw() send nothing more.
  in_ = -1;
}

int LspClient::exitStatus(std::chrono::milliseconds limit) {
  // A process can be reaped only once, so its result is kept for later calls; -2 stands for not
  // reaped yet.
  if (status_ != -2) return status_;
  const auto until = Clock::now() + limit;
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      return status_;
    }
    // Checked after waitpid, so a limit of 0 still notices a server that has already ended.
    if (Clock::now() >= until) return -1;
    // A server that still writes must not wait on a full pipe to end.
    if (!readMore(std::chrono::milliseconds(2))) usleep(2000);
  }
}

json at(const std::string& uri, int64_t line, int64_t character) {
  return {{"textDocument", {{"uri", uri}}},
          {"position", {{"line", line}, {"character", character}}}};
}

#pragma once

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QWidget;

namespace toolkit {

// What kind of box is shown; it decides the icon.
enum class MessageKind { Plain, Information, Warning, Error, Confirmation };

// The buttons a box offers.
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };

// The result of a modal window or a message box, numbered as the toolkit's
// modal results are (0 = none, 1 = OK, 2 = Cancel, ...).
enum class ModalResult { None = 0, Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct MessageRequest {
    QWidget* owner = nullptr;
    std::string text;
    std::string caption;
    MessageKind kind = MessageKind::Plain;
    MessageButtons buttons = MessageButtons::Ok;
};

// A kind of file offered when a file name is asked for: its name in the
// list of types ("CSV") and the suffix its files end in ("csv").
struct FileType {
    std::string name;
    std::string suffix;
};

// The question for the name of a file to save into.
struct FileNameRequest {
    QWidget* owner = nullptr;
    std::string caption;
    // The name proposed, with or without a folder.
    std::string fileName;
    // The types offered, the first one chosen at the start.
    std::vector<FileType> types;
};

// The answer: the file's path, empty when the person cancelled, and the
// type chosen (its position among the types offered).
struct FileNameAnswer {
    std::string fileName;
    int type = 0;
};

// Every message box, file-name question and beep of the program goes
// through this service, so that tests can answer them and count the beeps.
class MessageService {
public:
    virtual ~MessageService() = default;
    virtual ModalResult Show(const MessageRequest& request) = 0;
    virtual FileNameAnswer AskSaveFileName(const FileNameRequest& request) = 0;
    virtual void Beep() = 0;
};

// The service in use; the Qt one unless a test replaced it.
MessageService& CurrentMessageService();

// Replaces the service and returns the previous one.
std::unique_ptr<MessageService> SetMessageService(std::unique_ptr<MessageService> service);

// Shows a box through the current service.
ModalResult ShowMessage(const std::string& text, const std::string& caption = {},
                        MessageKind kind = MessageKind::Plain, MessageButtons buttons = MessageButtons::Ok,
                        QWidget* owner = nullptr);

// Asks through the current service for the name of a file to save into.
FileNameAnswer AskSaveFileName(const FileNameRequest& request);

// Real boxes on the screen (QMessageBox), the file dialog (QFileDialog),
// which confirms before it lets an existing file be chosen, and the
// application's beep.
class QtMessageService : public MessageService {
public:
    ModalResult Show(const MessageRequest& request) override;
    FileNameAnswer AskSaveFileName(const FileNameRequest& request) override;
    void Beep() override;
};

// A service for tests: records every box and file-name question, answers
// with scripted results (a box: the first button's result when none is
// left; a file name: cancelled when none is left) and counts beeps.
class RecordingMessageService : public MessageService {
public:
    ModalResult Show(const MessageRequest& request) override;
    FileNameAnswer AskSaveFileName(const FileNameRequest& request) override;
    void Beep() override { ++m_beeps; }

    void QueueAnswer(ModalResult answer) { m_answers.push_back(answer); }
    void QueueFileName(FileNameAnswer answer) { m_fileNames.push_back(std::move(answer)); }
    const std::vector<MessageRequest>& Shown() const { return m_shown; }
    const std::vector<FileNameRequest>& FileNamesAsked() const { return m_fileNamesAsked; }
    int Beeps() const { return m_beeps; }
    void Clear()
    {
        m_shown.clear();
        m_answers.clear();
        m_fileNamesAsked.clear();
        m_fileNames.clear();
        m_beeps = 0;
    }

private:
    std::vector<MessageRequest> m_shown;
    std::deque<ModalResult> m_answers;
    std::vector<FileNameRequest> m_fileNamesAsked;
    std::deque<FileNameAnswer> m_fileNames;
    int m_beeps = 0;
};

// Installs a recording service for the lifetime of the object and puts the
// previous one back afterwards.
class ScopedRecordingMessages {
public:
    ScopedRecordingMessages();
    ~ScopedRecordingMessages();
    ScopedRecordingMessages(const ScopedRecordingMessages&) = delete;
    ScopedRecordingMessages& operator=(const ScopedRecordingMessages&) = delete;

    RecordingMessageService& Service() { return *m_service; }
    RecordingMessageService* operator->() { return m_service; }

private:
    RecordingMessageService* m_service;
    std::unique_ptr<MessageService> m_previous;
};

} // namespace toolkit

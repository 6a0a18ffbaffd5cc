/*
 * Sends every message box, save-file question and beep through one replaceable MessageService kept
 * in a function-local static, which is created as the Qt service on first use. ShowMessage and
 * AskSaveFileName forward to the current service. SetMessageService swaps it and returns the
 * previous owner, which ScopedRecordingMessages uses to install a recording service for a scope
 * and restore the old one afterwards. The Qt service maps the toolkit enums to QMessageBox icons
 * and buttons and back, and runs a QFileDialog for save names. The recording service logs each
 * request and returns scripted answers in queue order.
 */
#include "toolkit/message_service.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

#include <algorithm>

namespace toolkit {

namespace {

std::unique_ptr<MessageService>& currentService()
{
    static std::unique_ptr<MessageService> service = std::make_unique<QtMessageService>();
    return service;
}

ModalResult firstButtonResult(MessageButtons buttons)
{
    // The recording service uses this when no answer is queued: the leftmost button's result, Ok
    // for Ok boxes and Yes for Yes boxes.
    switch (buttons) {
    case MessageButtons::Ok:
    case MessageButtons::OkCancel:
        return ModalResult::Ok;
    case MessageButtons::YesNo:
    case MessageButtons::YesNoCancel:
        return ModalResult::Yes;
    }
    return ModalResult::Ok;
}

QMessageBox::Icon iconOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Plain:
        return QMessageBox::NoIcon;
    case MessageKind::Information:
        return QMessageBox::Information;
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Confirmation:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons buttonsOf(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok:
        return QMessageBox::Ok;
    case MessageButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

ModalResult resultOf(int button)
{
    switch (button) {
    case QMessageBox::Ok:
        return ModalResult::Ok;
    case QMessageBox::Cancel:
        return ModalResult::Cancel;
    case QMessageBox::Yes:
        return ModalResult::Yes;
    case QMessageBox::No:
        return ModalResult::No;
    // Any other value that exec returns counts as Cancel.
    default:
        return ModalResult::Cancel;
    }
}

} // namespace

MessageService& CurrentMessageService()
{
    return *currentService();
}

std::unique_ptr<MessageService> SetMessageService(std::unique_ptr<MessageService> service)
{
    // The caller gets ownership of the old service; the static holds the new one from the next
    // line on.
    std::unique_ptr<MessageService> previous = std::move(currentService());
    currentService() = std::move(service);
    return previous;
}

ModalResult ShowMessage(const std::string& text, const std::string& caption, MessageKind kind,
                        MessageButtons buttons, QWidget* owner)
{
    return CurrentMessageService().Show(MessageRequest { owner, text, caption, kind, buttons });
}

ModalResult QtMessageService::Show(const MessageRequest& request)
{
    // An empty caption falls back to the application's display name.
    const QString caption = request.caption.empty() ? QApplication::applicationDisplayName()
                                                    : QString::fromStdString(request.caption);
    QMessageBox box(iconOf(request.kind), caption, QString::fromStdString(request.text),
                    buttonsOf(request.buttons), request.owner);
    return resultOf(box.exec());
}

FileNameAnswer AskSaveFileName(const FileNameRequest& request)
{
    return CurrentMessageService().AskSaveFileName(request);
}

FileNameAnswer QtMessageService::AskSaveFileName(const FileNameRequest& request)
{
    QFileDialog dialog(request.owner, QString::fromStdString(request.caption));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    QStringList filters;
    for (const FileType& type : request.types)
        filters << QString::fromStdString(type.name + " (*." + type.suffix + ")");
    dialog.setNameFilters(filters);
    // A name typed without a suffix gets the chosen type's.
    auto useType = [&](int index) {
        // Guards against -1, which indexOf returns for an unknown filter, and against an empty
        // type list.
        if (index >= 0 && index < static_cast<int>(request.types.size()))
            dialog.setDefaultSuffix(
                QString::fromStdString(request.types[static_cast<std::size_t>(index)].suffix));
    };
    useType(0);
    QObject::connect(&dialog, &QFileDialog::filterSelected,
                     [&](const QString& filter) { useType(static_cast<int>(filters.indexOf(filter))); });
    dialog.selectFile(QString::fromStdString(request.fileName));
    // A cancelled dialog gives the default answer: an empty path and type 0.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // The path is converted to the local file-system encoding; a selected filter that is not found
    // (-1) counts as the first type.
    return FileNameAnswer { QFile::encodeName(dialog.selectedFiles().front()).toStdString(),
                            std::max(0, static_cast<int>(filters.indexOf(dialog.selectedNameFilter()))) };
}

void QtMessageService::Beep()
{
    QApplication::beep();
}

ModalResult RecordingMessageService::Show(const MessageRequest& request)
{
    m_shown.push_back(request);
    if (m_answers.empty())
        return firstButtonResult(request.buttons);
    const ModalResult answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

FileNameAnswer RecordingMessageService::AskSaveFileName(const FileNameRequest& request)
{
    m_fileNamesAsked.push_back(request);
    if (m_fileNames.empty())
        return {};
    FileNameAnswer answer = std::move(m_fileNames.front());
    m_fileNames.pop_front();
    return answer;
}

ScopedRecordingMessages::ScopedRecordingMessages()
{
    auto service = std::make_unique<RecordingMessageService>();
    // The raw pointer is kept before ownership moves into the global, and stays valid while the
    // service remains installed.
    m_service = service.get();
    m_previous = SetMessageService(std::move(service));
}

ScopedRecordingMessages::~ScopedRecordingMessages()
{
    // The recording service comes back as the return value and is destroyed with it.
    SetMessageService(std::move(m_previous));
}

} // namespace toolkit

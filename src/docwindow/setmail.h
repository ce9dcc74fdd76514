#pragma once
// Sending a set by e-mail as a data file: the set is saved into a private
// temporary folder and handed to the mail program; afterwards the set has
// its own file name and modified state back.
#include <QString>

#include <functional>

namespace orv {

class TFrame_FormulWindow;

// The attachment's file name: the name part of the set's data file, else
// the default file name of the command line, else the proposed name, else
// "Formularz"; always with the edition's data-file extension.
QString MailAttachmentName(const TFrame_FormulWindow& frame);

// Saves the set for sending and hands the mail over. False (the user was
// told why) when the set could not be saved or the mail program did not
// start. refreshMenus runs at once afterwards, whatever happened.
bool MailSetWithDataFile(TFrame_FormulWindow& frame, const std::function<void()>& refreshMenus = {});

// What a host says in the mail: the attachment's name, and the subject for
// that name and the body.
struct TSetMailTexts {
    QString attachmentName;
    std::function<QString(const QString& attachmentName)> subject;
    QString body;
};
bool MailSetWithDataFile(TFrame_FormulWindow& frame, const TSetMailTexts& texts,
                         const std::function<void()>& refreshMenus = {});

} // namespace orv

/*
 * Saves nine environment variables, points them at new folders and puts the old values back on
 * destruction. The environment belongs to the whole process, so create the object before the
 * tested code reads these variables.
 */
#pragma once
// Points the XDG folders, HOME and TMPDIR at a fresh temporary folder for
// the lifetime of the object, so no test writes outside it.
#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

class XdgSandbox {
public:
    XdgSandbox()
    {
        EXPECT_TRUE(m_dir.isValid());
        // The old values are stored before the first change, or the sandbox's own paths would be
        // restored later.
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME",
                                 "XDG_CONFIG_DIRS", "XDG_DATA_DIRS", "XDG_RUNTIME_DIR", "HOME", "TMPDIR"})
            m_saved[name] = qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray();
        set("XDG_CONFIG_HOME", "config");
        set("XDG_DATA_HOME", "data");
        set("XDG_CACHE_HOME", "cache");
        set("XDG_STATE_HOME", "state");
        set("XDG_CONFIG_DIRS", "etc-xdg");
        set("XDG_DATA_DIRS", "usr-share");
        set("HOME", "home");
        set("TMPDIR", "tmp");
        QDir(path()).mkpath(QStringLiteral("runtime"));
        // The XDG rules want this folder open to its owner alone, so it is set up here and not
        // through set().
        QFile::setPermissions(path() + QStringLiteral("/runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(path() + QStringLiteral("/runtime")));
    }

    ~XdgSandbox()
    {
        for (const auto& [name, value] : m_saved) {
            // Null marks a variable that did not exist; an empty value would leave it defined.
            if (value.isNull())
                qunsetenv(name.c_str());
            else
                qputenv(name.c_str(), value);
        }
    }

    QString path() const { return m_dir.path(); }
    QString sub(const QString& relative) const { return m_dir.path() + QLatin1Char('/') + relative; }

private:
    void set(const char* name, const char* folder)
    {
        QDir(path()).mkpath(QString::fromLatin1(folder));
        qputenv(name, QFile::encodeName(sub(QString::fromLatin1(folder))));
    }

    QTemporaryDir m_dir;
    std::map<std::string, QByteArray> m_saved;
};

#pragma once

#include <kelvane/KVFormatter.h>
#include <kelvane/KVStatus.h>
#include <kelvane/KVText.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kelvane {

// Converts an option's value text into the target type T; specialised per target type.
template <typename S, typename T>
struct KVCmdLineArgHandler;

// A generic parser of long and short options and positional arguments.
template <typename Char>
class KVCmdLineParserT {
public:
    using String = std::basic_string<Char>;

    // One argument the parser knows.
    class ArgBase {
    public:
        virtual ~ArgBase() = default;
        virtual bool TakesValue() const { return false; }
        virtual String ShortName() const { return {}; }
        virtual String LongName() const { return {}; }
        virtual KVStatus ProcessValue(const String& value) = 0;

        bool required = false;
        bool given = false;
        bool* givenFlag = nullptr;
    };

    // A positional argument stored into a variable of type T.
    template <typename T, typename Handler = KVCmdLineArgHandler<String, T>>
    class ArgT : public ArgBase {
    public:
        explicit ArgT(T* target) : target_(target) {}
        KVStatus ProcessValue(const String& value) override { return Handler::ProcessValue(value, *target_); }

    private:
        T* target_;
    };

    // An option with a short and/or long name.
    template <typename T, typename Handler = KVCmdLineArgHandler<String, T>>
    class Option : public ArgT<T, Handler> {
    public:
        Option(T* target, String shortName, String longName, bool takesValue)
            : ArgT<T, Handler>(target), short_(std::move(shortName)), long_(std::move(longName)),
              takesValue_(takesValue)
        {
        }
        bool TakesValue() const override { return takesValue_; }
        String ShortName() const override { return short_; }
        String LongName() const override { return long_; }

    private:
        String short_;
        String long_;
        bool takesValue_;
    };

    template <typename T>
    void AddOption(T* target, String shortName, String longName, bool takesValue, bool required = false)
    {
        auto option = std::make_unique<Option<T>>(target, std::move(shortName), std::move(longName), takesValue);
        option->required = required;
        options.push_back(std::move(option));
    }

    template <typename T>
    void AddArgument(T* target, bool required = false)
    {
        auto arg = std::make_unique<ArgT<T>>(target);
        arg->required = required;
        positionals.push_back(std::move(arg));
    }

    KVStatus Parse(const std::vector<String>& arguments)
    {
        if (programName.empty() && !arguments.empty())
            programName = arguments[0];

        for (size_t i = 1; i < arguments.size(); ++i) {
            const String& arg = arguments[i];
            if (IsOption(arg)) {
                ArgBase* match = FindOption(arg);
                if (match == nullptr) {
                    if (ignoreUnknownOptions) {
                        Report("Ignoring unknown option {}.\n", arg);
                        continue;
                    }
                    Report("Unknown option {}.\n", arg);
                    return KV_E_UNKNOWN_OPTION;
                }
                String value;
                if (match->TakesValue()) {
                    if (i + 1 >= arguments.size()) {
                        Report("Missing value for option {}.\n", arg);
                        return KV_E_MISSING_VALUE;
                    }
                    value = arguments[++i];
                }
                if (const KVStatus st = match->ProcessValue(value); st != KV_OK) {
                    Report("Invalid value {} for option {}.\n", value, arg);
                    return st;
                }
                MarkGiven(*match);
                continue;
            }

            ArgBase* positional = nullptr;
            for (auto& p : positionals)
                if (!p->given) {
                    positional = p.get();
                    break;
                }
            if (positional != nullptr) {
                if (const KVStatus st = positional->ProcessValue(arg); st != KV_OK) {
                    Report("Invalid argument {}.\n", arg);
                    return st;
                }
                MarkGiven(*positional);
                continue;
            }
            if (unparsedNarrow != nullptr)
                unparsedNarrow->push_back(arg);
            if (unparsedWide != nullptr)
                unparsedWide->push_back(ToWide(arg));
            if (unparsedNarrow == nullptr && unparsedWide == nullptr && !tolerateUnexpectedArguments) {
                Report("Unexpected argument {}.\n", arg);
                return KV_E_UNEXPECTED_ARGUMENT;
            }
        }

        for (auto& p : positionals)
            if (p->required && !p->given) {
                Report("Missing argument.\n");
                return KV_E_AMBIGUOUS;
            }
        for (auto& o : options)
            if (o->required && !o->given) {
                Report("Missing required option {} ({}).\n", o->ShortName(), o->LongName());
                return KV_E_MISSING_OPTION;
            }
        return KV_OK;
    }

    std::vector<std::unique_ptr<ArgBase>> positionals;
    std::vector<std::unique_ptr<ArgBase>> options;
    std::vector<String>* unparsedNarrow = nullptr;
    std::vector<std::wstring>* unparsedWide = nullptr;
    String programName;
    bool ignoreUnknownOptions = false;
    bool tolerateUnexpectedArguments = false;
    std::function<void(const String&)> messageCallback;

private:
    static bool IsAsciiLetter(Char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

    static bool IsOption(const String& arg)
    {
        if (arg.size() < 2 || arg[0] != '-')
            return false;
        if (IsAsciiLetter(arg[1]))
            return true;
        return arg[1] == '-' && arg.size() > 2 && IsAsciiLetter(arg[2]);
    }

    ArgBase* FindOption(const String& arg) const
    {
        const bool isLong = arg.size() > 2 && arg[1] == '-';
        const String name = arg.substr(isLong ? 2 : 1);
        for (const auto& o : options) {
            const String candidate = isLong ? o->LongName() : o->ShortName();
            if (!candidate.empty() && candidate == name)
                return o.get();
        }
        return nullptr;
    }

    static void MarkGiven(ArgBase& arg)
    {
        arg.given = true;
        if (arg.givenFlag != nullptr)
            *arg.givenFlag = true;
    }

    static std::wstring ToWide(const String& s) { return KVUtf8ToWide(s.c_str()); }

    template <typename... Args>
    void Report(const Char* format, const Args&... args)
    {
        if (!messageCallback)
            return;
        String message = KVFormat<Char>(format, args...);
        if (!programName.empty())
            message = programName + String(": ") + message;
        messageCallback(message);
    }
};

} // namespace kelvane

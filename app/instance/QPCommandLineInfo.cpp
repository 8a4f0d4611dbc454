#include "QPCommandLineInfo.h"

QPCommandLineInfo QPCommandLineInfo::Parse(const std::vector<std::string>& argv) {
    QPCommandLineInfo info(static_cast<int>(argv.size()));
    for (size_t i = 1; i < argv.size(); ++i) {
        const std::string& parameter = argv[i];
        const bool isFlag = parameter.size() > 1 && parameter[0] == '-';
        info.ParseParam(isFlag ? parameter.substr(1) : parameter, isFlag, i + 1 == argv.size());
    }
    return info;
}

void QPCommandLineInfo::ParseParam(const std::string& text, bool isFlag, bool /*isLast*/) {
    if (fTest) {
        fTestArgument = text;
    } else if (isFlag && text == "test") {
        fTest = true;
    } else if (fUnitTest) {
        fUnitTestArgument = text;
    } else if (isFlag && text == "unittest") {
        fUnitTest = true;
    } else if (fArgumentCount <= 2 && !isFlag) {
        // A single file. The desktop's single switches (printing, embedding,
        // automation) have no meaning here, so a lone flag is ignored.
        fShellCommand = ShellCommand::kFileOpen;
        fFileName = text;
    }
}

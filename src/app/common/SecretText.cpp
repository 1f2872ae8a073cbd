#include "app/common/SecretText.h"

#include <cstring>

void WipeSecret(std::string& text)
{
    ::explicit_bzero(text.data(), text.size());
    text.clear();
}

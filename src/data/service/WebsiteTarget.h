#pragma once

namespace vanrik {

// The pages of the maker's website that the program opens already signed in.
enum class WebsiteTarget {
    Account = 1,           // "account"
    ProjectManagement = 2, // "project-management"
};

} // namespace vanrik

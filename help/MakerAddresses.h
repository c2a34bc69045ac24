#pragma once
// The maker's web site and contact form, which the help window hands to the browser.
#include <QString>

namespace MakerAddresses {

// The hosts are the program's own settings: change them here and nowhere else.
inline const char *const WebSiteHost = "www.corvane.example";
inline const char *const ContactHost = "support.corvane.example";

// "http://" and the web site's host: no path, no query, no trailing slash.
QString WebSite();
// The contact form, with the product name as subject and title, and the web site to return to.
QString ContactForm();

} // namespace MakerAddresses

// Run by desktop-notify.sh with a stand-in notification service on a private session bus, which
// clicks every notification soon after it arrives. Arguments: the path of an icon file.
var iconFile = Vyn.app.arguments[0];
var clicked = [];
var pageEvents = [];
Vyn.ui.notificationClicked.connect(function (id) { clicked.push(id); });

T.eq("a notification with a file icon is shown",
     Vyn.ui.notify({ id: "saved", title: "Saved", body: "notes.txt", icon: iconFile, timeout: 3000 }),
     true);
T.eq("a notification with an icon from a bundle is shown",
     Vyn.ui.notify({ id: "bundled", title: "From the bundle", icon: ":/icon.png" }), true);
T.eq("a notification without title or body is not", Vyn.ui.notify({}), false);

T.eq("the page may show notifications", Notification.permission, "granted");
Notification.requestPermission(function (answer) { pageEvents.push("callback " + answer); })
    .then(function (answer) { pageEvents.push("promise " + answer); });
var fromPage = new Notification("From the page", { body: "web API" });
fromPage.onshow = function () { pageEvents.push("show"); };
fromPage.addEventListener("click", function (event) {
    pageEvents.push("click " + (event.target === fromPage));
});

T.eq("this display has no tray", Vyn.ui.createTrayIcon({ tooltip: "none" }), null);

var waited = 0;
(function waitForClicks() {
    if (clicked.length < 3 && waited < 5000) {
        waited += 50;
        return T.later(50, waitForClicks);
    }
    T.eq("each shown notification's click reaches the page, by id",
         clicked.slice(0, 2), ["saved", "bundled"]);
    T.check("the page's notification has an id of its own",
            clicked.length === 3 && clicked[2] !== "saved" && clicked[2] !== "bundled",
            JSON.stringify(clicked));
    T.eq("the page's notification shows, is granted and hears its click", pageEvents.sort(),
         ["callback granted", "click true", "promise granted", "show"]);
    T.done();
})();

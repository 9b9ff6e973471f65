// Run by desktop-notify.sh with a stand-in service that clicks each notification a second after it
// arrives. The first load shows a notification and reloads at once; the second load shows one of
// its own, whose page id is the same as the first's. The first one's click must reach no one.
if (location.hash !== "#second") {
    new Notification("Before the reload");
    history.replaceState(null, "", "#second");
    location.reload();
} else {
    var clicked = [];
    var pageClicks = 0;
    Vyn.ui.notificationClicked.connect(function (id) { clicked.push(id); });
    var after = new Notification("After the reload");
    after.onclick = function () { pageClicks++; };
    T.later(2500, function () {
        T.eq("the desktop's click on the earlier load's notification reaches nothing of this load",
             clicked.length, 1);
        T.eq("this load's notification hears its own click once", pageClicks, 1);
        T.done();
    });
}

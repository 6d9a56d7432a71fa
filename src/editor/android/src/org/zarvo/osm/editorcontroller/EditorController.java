package org.zarvo.osm.editorcontroller;

import android.content.Context;
import android.content.Intent;
import android.net.Uri;

/** Called from libNimborEditorController through JNI, so code shrinkers must keep it. */
public final class EditorController {
    private EditorController() {}

    /**
     * Whether an installed app takes the links that the library opens. From Android 11 on this needs the "queries"
     * entry of the AndroidManifest.xml that comes with this class.
     */
    public static boolean hasVespucci(Context context) {
        Intent link = new Intent(Intent.ACTION_VIEW, Uri.parse("josm:/load_and_zoom"));
        return !context.getPackageManager().queryIntentActivities(link, 0).isEmpty();
    }
}

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>KvEditFBViewController</name>
    <message>
        <source>EditFB</source>
        <translation>编辑初至</translation>
    </message>
    <message>
        <source>Delete all error FB in the file</source>
        <translation>删除文件中所有错误初至</translation>
    </message>
    <message>
        <source>The deleted can not be restored, are you sure you want to continue?</source>
        <translation>删除后无法恢复，确定要继续吗？</translation>
    </message>
    <message>
        <source>Deleting error FB, please waiting</source>
        <translation>正在删除错误初至，请稍候</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>中止</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Edit Pick FirstBreak</source>
        <translation>编辑拾取初至</translation>
    </message>
    <message>
        <source>The SEG-Y file: %1 holds no complete trace.</source>
        <translation>SEG-Y文件: %1 没有一道完整的地震道。</translation>
    </message>
    <message>
        <source>The file: %1 is no first-break file: its suffix is not &quot;fb&quot;, &quot;fit&quot; or &quot;cal&quot;.</source>
        <translation>文件: %1 不是初至文件: 其后缀不是&quot;fb&quot;、&quot;fit&quot;或&quot;cal&quot;。</translation>
    </message>
    <message>
        <source>The first-break file: %1 holds no complete record.</source>
        <translation>初至文件: %1 没有一条完整的记录。</translation>
    </message>
    <message>
        <source>fbid: </source>
        <translation>初至号: </translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>&amp;Pick all FBs displayed</source>
        <translation>拾取显示的所有初至(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Delete all FBs displayed</source>
        <translation>删除显示的所有初至(&amp;D)</translation>
    </message>
    <message>
        <source>Delete all error FB in the file</source>
        <translation>删除文件中所有错误初至</translation>
    </message>
</context>
</TS>

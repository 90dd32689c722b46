<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>KvBatchFileManager</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>SEGY File List:</source>
        <translation>SEGY 文件列表：</translation>
    </message>
    <message>
        <source>&lt;&gt;</source>
        <translation>&lt;&gt;</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>另存为...</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清空</translation>
    </message>
    <message>
        <source>Total Files</source>
        <translation>文件总数</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>%1 is invalid file!</source>
        <translation>%1 是无效文件！</translation>
    </message>
    <message>
        <source>%1 Files</source>
        <translation>%1 文件</translation>
    </message>
    <message>
        <source>Add %1 File</source>
        <translation>添加 %1 文件</translation>
    </message>
    <message>
        <source>%1 List File</source>
        <translation>%1 列表文件</translation>
    </message>
    <message>
        <source>%1 File List</source>
        <translation>%1 文件列表</translation>
    </message>
    <message>
        <source>Full Paths</source>
        <translation>完整路径</translation>
    </message>
    <message>
        <source>Select %1 List File</source>
        <translation>选择 %1 列表文件</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>文本文件 (*.txt)</translation>
    </message>
    <message>
        <source>Save File As</source>
        <translation>文件另存为</translation>
    </message>
    <message>
        <source>Text Files (*.txt)</source>
        <translation>文本文件 (*.txt)</translation>
    </message>
</context>
<context>
    <name>KvEditFitFBDlg</name>
    <message>
        <source>Edit FirstBreak</source>
        <translation>编辑初至</translation>
    </message>
    <message>
        <source>FB file</source>
        <translation>初至文件</translation>
    </message>
    <message>
        <source>&lt;&gt;</source>
        <translation>&lt;&gt;</translation>
    </message>
    <message>
        <source>Segy file</source>
        <translation>Segy 文件</translation>
    </message>
    <message>
        <source>LVL Correctioin</source>
        <translation>低降速带校正</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>Display Error FB Only</source>
        <translation>仅显示错误初至</translation>
    </message>
    <message>
        <source>Flatten-out</source>
        <translation>拉平</translation>
    </message>
    <message>
        <source>Display Model FB Time</source>
        <translation>显示模型初至时间</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Select FirstBreak file.</source>
        <translation>选择初至文件。</translation>
    </message>
    <message>
        <source>Select Segy file.</source>
        <translation>选择 Segy 文件。</translation>
    </message>
</context>
<context>
    <name>KvEditPickFBDlg</name>
    <message>
        <source>Edit Pick FirstBreak</source>
        <translation>编辑拾取初至</translation>
    </message>
    <message>
        <source>FirstBreak File</source>
        <translation>初至文件</translation>
    </message>
    <message>
        <source>&lt;&gt;</source>
        <translation>&lt;&gt;</translation>
    </message>
    <message>
        <source>Segy File</source>
        <translation>Segy 文件</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Select FirstBreak file.</source>
        <translation>选择初至文件。</translation>
    </message>
    <message>
        <source>Select Segy file.</source>
        <translation>选择 Segy 文件。</translation>
    </message>
</context>
<context>
    <name>KvFilesInputDlg</name>
    <message>
        <source>Files Input</source>
        <translation>输入文件</translation>
    </message>
    <message>
        <source>FileLabel</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>&lt;&gt;</source>
        <translation>&lt;&gt;</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>打开文件</translation>
    </message>
</context>
<context>
    <name>KvStatusEditor</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>title</source>
        <translation>标题</translation>
    </message>
</context>
<context>
    <name>KvStringListSelectorWidget</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>&gt;&gt;</source>
        <translation>&gt;&gt;</translation>
    </message>
    <message>
        <source>&lt;&lt;</source>
        <translation>&lt;&lt;</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Invalid fileName !</source>
        <translation>无效的文件名！</translation>
    </message>
    <message>
        <source>Invalid FB filename!</source>
        <translation>无效的初至文件名！</translation>
    </message>
    <message>
        <source>Invalid SEGY filename!</source>
        <translation>无效的 SEGY 文件名！</translation>
    </message>
    <message>
        <source>FB file has been opened!</source>
        <translation>初至文件已被打开！</translation>
    </message>
</context>
</TS>

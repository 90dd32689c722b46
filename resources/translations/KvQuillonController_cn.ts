<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>KvLinkWindowDlg</name>
    <message>
        <source>Parallel View</source>
        <translation>并行视图</translation>
    </message>
    <message>
        <source>Link all</source>
        <translation>全部链接</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Delink all</source>
        <translation>全部取消链接</translation>
    </message>
    <message>
        <source>Different type of data can not be displayed in a parallel view.</source>
        <translation>不同类型的数据不能在同一个并行视图中显示。</translation>
    </message>
</context>
<context>
    <name>KvLinkWindowDlgPrivate</name>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>SEGY File</source>
        <translation>SEGY 文件</translation>
    </message>
</context>
<context>
    <name>KvProjectCreateDlg</name>
    <message>
        <source>New Project</source>
        <translation>新建项目</translation>
    </message>
    <message>
        <source>Project Name:</source>
        <translation>项目名称：</translation>
    </message>
    <message>
        <source>Data Folder:</source>
        <translation>数据文件夹：</translation>
    </message>
    <message>
        <source>*If in red, the project name already exists.</source>
        <translation>*红色表示项目名称已存在。</translation>
    </message>
    <message>
        <source>Description: </source>
        <translation>描述：</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>KvProjectManageDlg</name>
    <message>
        <source>Project Management</source>
        <translation>项目管理</translation>
    </message>
    <message>
        <source> Project List</source>
        <translation> 项目列表</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Project Information</source>
        <translation>项目信息</translation>
    </message>
    <message>
        <source>Data Folder:</source>
        <translation>数据文件夹：</translation>
    </message>
    <message>
        <source>*If the data folder name in red, it does not exist.</source>
        <translation>*红色表示数据文件夹不存在。</translation>
    </message>
    <message>
        <source>&amp;Update</source>
        <translation>更新(&amp;U)</translation>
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
        <source>Open Project</source>
        <translation>打开项目</translation>
    </message>
    <message>
        <source>Delete Project</source>
        <translation>删除项目</translation>
    </message>
    <message>
        <source>Cannot delete %1!</source>
        <translation>无法删除 %1！</translation>
    </message>
    <message>
        <source>Select Folder.</source>
        <translation>选择文件夹</translation>
    </message>
    <message>
        <source>Cannot delete %1, it is being opened!</source>
        <translation>无法删除 %1，该项目正在打开！</translation>
    </message>
    <message>
        <source>Update Project</source>
        <translation>更新项目</translation>
    </message>
    <message>
        <source>Cannot update %1!</source>
        <translation>无法更新 %1！</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>The data folder does not exist, the project cannot be opened.</source>
        <translation>数据文件夹不存在，无法打开项目。</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Cannot create new project!</source>
        <translation>无法创建新项目！</translation>
    </message>
    <message>
        <source>Select Data Path...</source>
        <translation>选择数据路径...</translation>
    </message>
</context>
</TS>
